// The probes over the demo desktop's meeting app and browser call, through the live source.
#include <gtest/gtest.h>

#include "core/accessibility/LiveAXSource.hpp"
#include "core/meeting/BrowserMeetingProbe.hpp"
#include "core/meeting/ChromeAccessibilityFlag.hpp"
#include "core/meeting/MeetingProbe.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {
namespace {

using Outcome = MeetingProbe::Outcome;

// Runs against the demo desktop through the live source. The source is given the desktop's own
// pid, so its own process is set apart. All deadlines use the desktop's clock.
class DemoMeetings : public ::testing::Test {
  protected:
    std::shared_ptr<SimDesktop> desktop = SimDesktop::demo();
    LiveAXSource source{std::make_shared<SimAccessibility>(desktop), desktop->ownPid(), 0.2f};
    MeetingProbe::Now now = [this] { return desktop->time(); };
    // Looked up by bundle id; the tests rely on the demo desktop having both apps.
    std::int32_t zoom = desktop->appWithBundleID("us.zoom.xos")->pid();
    std::int32_t chrome = desktop->appWithBundleID("com.google.Chrome")->pid();

    double deadline() const { return desktop->time() + MeetingProbe::deadline; }
    Outcome probeZoom() {
        return MeetingProbe::probe(source, RunningApp{zoom, "us.zoom.xos"}, MeetingApp::zoom,
                                   deadline(), now);
    }
    BrowserMeetingProbe::Result<AXUIElement> probeChrome() {
        return BrowserMeetingProbe::probe(source, chrome, MeetingBrowser::chrome, deadline(), now);
    }
};

// Pressing toggleMic flips the mic to muted on the next probe. Pressing leave must choose the
// "Leave Meeting" menu path.
TEST_F(DemoMeetings, TheMeetingAppIsInACallThatItsMenusToggle) {
    MeetingCall call{.app = MeetingApp::zoom,
                     .pid = zoom,
                     .mic = MicState::live,
                     .camera = CameraState::on,
                     .canLeave = true};
    EXPECT_EQ(probeZoom(), Outcome::call(call));
    EXPECT_EQ(MeetingProbe::press(source, zoom, MeetingCommand::toggleMic, deadline(), now),
              PressResult::pressed);
    call.mic = MicState::muted;
    EXPECT_EQ(probeZoom(), Outcome::call(call));

    EXPECT_EQ(MeetingProbe::press(source, zoom, MeetingCommand::leave, deadline(), now),
              PressResult::pressed);
    // Asserted first because back() on an empty vector is undefined.
    ASSERT_FALSE(desktop->presses().empty());
    EXPECT_EQ(desktop->presses().back().path,
              (std::vector<std::string>{"Meeting", "Leave Meeting"}))
        << "leaving, not ending the meeting for everyone";
}

TEST_F(DemoMeetings, AMenuItemAnotherProcessOwnsIsNeverPressed) {
    // The mute item now belongs to Chrome's pid. A press for the Zoom pid must refuse it and
    // record no press.
    desktop->app(zoom)->item({"Meeting", "Mute Audio"})->setOwnerPid(chrome);
    EXPECT_EQ(MeetingProbe::press(source, zoom, MeetingCommand::toggleMic, deadline(), now),
              PressResult::notFound);
    EXPECT_TRUE(desktop->presses().empty());
}

TEST_F(DemoMeetings, TheBrowserShowsAMeetCallWhoseControlsStayValidAcrossTheirLabels) {
    auto result = probeChrome();
    const auto meet = MeetingApp::browser(BrowserMeetingService::meet, MeetingBrowser::chrome);
    EXPECT_EQ(result.outcome, Outcome::call({.app = meet,
                                             .pid = chrome,
                                             .mic = MicState::live,
                                             .camera = CameraState::on,
                                             .canLeave = true}));
    ASSERT_TRUE(result.controls);
    EXPECT_EQ(result.controls->elements.size(), 3u);

    // Every press reuses the controls cached by the first probe, even after the labels have
    // changed.
    auto press = [&](MeetingCommand command) {
        return BrowserMeetingProbe::press(source, chrome, MeetingBrowser::chrome, command,
                                          result.controls, deadline(), now);
    };
    // The cached microphone button now reads "Turn on microphone": still the microphone.
    EXPECT_EQ(press(MeetingCommand::toggleMic), PressResult::pressed);
    EXPECT_EQ(probeChrome().outcome.asCall()->mic, MicState::muted);
    EXPECT_EQ(press(MeetingCommand::toggleMic), PressResult::pressed);
    EXPECT_EQ(probeChrome().outcome.asCall()->mic, MicState::live);
    EXPECT_EQ(desktop->presses().size(), 2u);

    // Chrome's accessibility switch can be written; the enhanced one is not there.
    auto app = source.application(chrome);
    EXPECT_EQ(source.boolean(app, ChromeAccessibilityFlag::manualAttribute), false);
    EXPECT_EQ(source.setBool(app, ChromeAccessibilityFlag::manualAttribute, true),
              AXSetOutcome::success);
    EXPECT_EQ(source.boolean(app, ChromeAccessibilityFlag::manualAttribute), true);
    EXPECT_EQ(source.setBool(app, ChromeAccessibilityFlag::enhancedAttribute, true),
              AXSetOutcome::unsupported);
}

TEST_F(DemoMeetings, ASlowBrowserPageTimesOutOnTheDesktopClock) {
    // Each accessibility message to Chrome now costs 0.05 s of desktop time. The probe must time
    // out on that clock, which by then has passed 0.5 s.
    desktop->app(chrome)->setMessageDelay(0.05);
    auto result = probeChrome();
    EXPECT_EQ(result.outcome, Outcome::timedOut(chrome));
    EXPECT_GE(desktop->time(), 0.5);
}

}  // namespace
}  // namespace vz
