/*
 * Tests the three entry points of MeetingProbe against a scripted accessibility tree. probe reads
 * a call's microphone, camera and leave state from a meeting app's menus. press triggers the menu
 * item for a command. merge picks one call from many probe outcomes. Each tree is built by
 * meetingApp, which always puts a system menu and the app's own menu ahead of the given menus.
 * Time comes from a ManualLoop, so deadlines and slow elements move only when the test or a delay
 * hook advances that clock.
 */
#include "core/meeting/MeetingProbe.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "core/accessibility/AXNodeSource.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/meeting/MeetingTestSupport.hpp"

namespace vz {
namespace {

using Outcome = MeetingProbe::Outcome;
using testing::zoomPID;
// The process handed to probe: the tests' pid, with the optional second field left empty.
constexpr RunningApp zoomProcess() {
    return RunningApp{zoomPID, std::nullopt};
}

// Builds one submenu level: an item whose single child is an AXMenu holding the given items, with
// an id made from the title plus ".menu".
AXNode submenuItem(const std::string& title, std::vector<AXNode> items) {
    AXNode entry = AXNode::item(title);
    entry.children.push_back(
        AXNode({.id = title + ".menu", .role = "AXMenu", .children = std::move(items)}));
    return entry;
}

// Makes neutral items titled "Item 0", "Item 1" and so on, which classify as no meeting command.
// They pad a menu to the walk's item limit.
std::vector<AXNode> fillers(int count) {
    std::vector<AXNode> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(AXNode::item("Item " + std::to_string(i)));
    }
    return items;
}

// A meeting app: the system menu (which holds meeting titles that must never count), the app's
// own menu and the given menus.
AXNodeSource meetingApp(std::vector<AXNode> menus) {
    // Two inserts at the front leave the system menu first and the app's menu second, ahead of the
    // caller's menus. The app menu's single item is one of the items a walk counts.
    menus.insert(menus.begin(), AXNode::menu("zoom.us", {AXNode::item("About zoom.us")}));
    menus.insert(menus.begin(), AXNode::menu("Apple", {AXNode::item("Leave Meeting"),
                                                       AXNode::item("Mute Audio")}));
    AXNodeSource source(zoomPID, AXNode::app(std::move(menus)));
    source.setOwnProcessID(100);
    return source;
}

class MeetingProbeTest : public ::testing::Test {
  protected:
    ManualLoop loop;
    // Reads the loop's clock, so time added by a delay hook during a walk is seen by the probe's
    // deadline checks.
    MeetingProbe::Now now = [this] { return loop.monotonic(); };
    // Recomputed on every call, so each probe or press gets the full MeetingProbe::deadline
    // counted from the loop's current time.
    double deadline() const { return loop.monotonic() + MeetingProbe::deadline; }

    Outcome probe(const AXNodeSource& source) {
        return MeetingProbe::probe(source, zoomProcess(), MeetingApp::zoom, deadline(), now);
    }
    PressResult press(const AXNodeSource& source, MeetingCommand command) {
        return MeetingProbe::press(source, zoomPID, command, deadline(), now);
    }
};

// Only "Unmute Audio" and "Stop Video" count, giving a muted mic and the camera on. "Stop Video"
// sits one submenu level down and is still reached.
TEST_F(MeetingProbeTest, ReadsTheCallFromEnabledItemsOfTheAppsMenusAndOneSubmenuLevel) {
    auto source = meetingApp({
        AXNode::menu(
            "Meeting",
            {AXNode::item("Unmute Audio"), AXNode::item("Leave Meeting", false),
             submenuItem("Video", {AXNode::item("Stop Video"),
                                   submenuItem("Deeper", {AXNode::item("Leave Meeting")})}),
             submenuItem("Recent Chats", {AXNode::item("Leave Meeting")})}),
    });
    EXPECT_EQ(probe(source), Outcome::call({.app = MeetingApp::zoom,
                                            .pid = zoomPID,
                                            .mic = MicState::muted,
                                            .camera = CameraState::on,
                                            .canLeave = false}))
        << "the disabled, the personal-list and the second-level leave items do not count";

    // Only the system menu holds meeting titles: no call.
    EXPECT_EQ(probe(meetingApp({AXNode::menu("View", {AXNode::item("Zoom In")})})),
              Outcome::noCall());
}

// Each of the four guards gives noCall before any element is read: a browser app, pid 0, the
// target being this process, and an untrusted source.
TEST_F(MeetingProbeTest, ProbesNothingOfItsOwnProcessUntrustedOrForAWebMeeting) {
    auto source = meetingApp({AXNode::menu("Meeting", {AXNode::item("Leave Meeting")})});
    const auto web = MeetingApp::browser(BrowserMeetingService::meet, MeetingBrowser::chrome);
    EXPECT_EQ(MeetingProbe::probe(source, zoomProcess(), web, deadline(), now), Outcome::noCall());
    EXPECT_EQ(MeetingProbe::probe(source, RunningApp{0, {}}, MeetingApp::zoom, deadline(), now),
              Outcome::noCall());
    source.setOwnProcessID(zoomPID);
    EXPECT_EQ(probe(source), Outcome::noCall());
    source.setOwnProcessID(100);
    source.setTrusted(false);
    EXPECT_EQ(probe(source), Outcome::noCall());
    EXPECT_EQ(source.messageCount(), 0u) << "nothing is asked of the app";
}

// Mute and video items sit before the fillers, so a call is found in both rounds. Only the leave
// item moves past the reach limit.
TEST_F(MeetingProbeTest, AWalkReadsAtMost399Items) {
    for (int fill : {395, 396}) {
        std::vector<AXNode> items = {AXNode::item("Mute Audio"), AXNode::item("Stop Video")};
        auto more = fillers(fill);
        items.insert(items.end(), more.begin(), more.end());
        items.push_back(AXNode::item("Leave Meeting"));
        auto outcome = probe(meetingApp({AXNode::menu("Meeting", items)}));
        ASSERT_TRUE(outcome.asCall()) << fill;
        // After the app menu's one item, the leave item is the 399th item with 395 fillers, the
        // 400th with 396: out of reach, and the call read so far stands, as time remained.
        EXPECT_EQ(outcome.asCall()->canLeave, fill == 395);
    }
}

TEST_F(MeetingProbeTest, TheDeadlineCutsAProbeShortAsTimedOut) {
    AXNode slow = AXNode::item("Item slow");
    // The 0.6 s delay is carried into the loop clock by the hook below. The test relies on this
    // passing the deadline partway through the Meeting menu, so the result is timedOut rather than
    // a partial call.
    slow.delay = 0.6;
    auto source = meetingApp(
        {AXNode::menu("Meeting", {AXNode::item("Mute Audio"), slow, AXNode::item("Stop Video")})});
    source.setDelayHook([this](double seconds) { loop.advance(seconds); });
    EXPECT_EQ(probe(source), Outcome::timedOut(zoomPID));

    // A clock that reads the distant future (a press is waiting) stops the walk at its first test.
    const std::size_t before = source.messageCount();
    // Infinity is later than any deadline, so the first clock check in each call fails.
    MeetingProbe::Now never = [] { return std::numeric_limits<double>::infinity(); };
    EXPECT_EQ(MeetingProbe::probe(source, zoomProcess(), MeetingApp::zoom, deadline(), never),
              Outcome::timedOut(zoomPID));
    EXPECT_EQ(MeetingProbe::press(source, zoomPID, MeetingCommand::toggleMic, deadline(), never),
              PressResult::failed);
    // The probe and the press together send two messages, so each call stops after reaching the
    // menu bar.
    EXPECT_EQ(source.messageCount() - before, 2u) << "only the menu bar is reached";
}

// A leave item wins even when it is one submenu level down and listed after "End Meeting". Without
// one, the first end item is pressed.
TEST_F(MeetingProbeTest, LeavePrefersLeavingOverEndingForEveryone) {
    auto both = meetingApp(
        {AXNode::menu("Meeting", {AXNode::item("End Meeting"), AXNode::item("Mute Audio"),
                                  AXNode::item("End Call"),
                                  submenuItem("More", {AXNode::item("Leave Meeting")})})});
    EXPECT_EQ(press(both, MeetingCommand::leave), PressResult::pressed);
    EXPECT_EQ(both.presses(), std::vector<std::string>{"Leave Meeting"});

    auto endOnly = meetingApp(
        {AXNode::menu("Meeting", {AXNode::item("End Meeting"), AXNode::item("End Call")})});
    EXPECT_EQ(press(endOnly, MeetingCommand::leave), PressResult::pressed);
    EXPECT_EQ(endOnly.presses(), std::vector<std::string>{"End Meeting"});

    EXPECT_EQ(press(both, MeetingCommand::toggleMic), PressResult::pressed);
    EXPECT_EQ(both.presses().back(), "Mute Audio");
    // No video title exists in this menu, so the camera toggle finds nothing and presses nothing.
    EXPECT_EQ(press(both, MeetingCommand::toggleCamera), PressResult::notFound);
}

TEST_F(MeetingProbeTest, APressNeverReachesADisabledItemOrOneAnotherProcessOwns) {
    AXNode borrowed = AXNode::item("Mute Audio");
    // A pid other than the target's makes the item unpressable, even though its title matches.
    borrowed.pid = 999;  // an element another process lent the menu
    auto source = meetingApp({AXNode::menu(
        "Meeting", {borrowed, AXNode::item("Leave Meeting", false), AXNode::item("Stop Video")})});
    EXPECT_EQ(press(source, MeetingCommand::toggleMic), PressResult::notFound);
    EXPECT_EQ(press(source, MeetingCommand::leave), PressResult::notFound);
    EXPECT_TRUE(source.presses().empty());

    // The source's press outcome maps through to PressResult: unconfirmed stays unconfirmed, and
    // refused becomes failed.
    source.setPressOutcome("Stop Video", AXPressOutcome::unconfirmed);
    EXPECT_EQ(press(source, MeetingCommand::toggleCamera), PressResult::unconfirmed);
    source.setPressOutcome("Stop Video", AXPressOutcome::refused);
    EXPECT_EQ(press(source, MeetingCommand::toggleCamera), PressResult::failed);

    const std::size_t before = source.messageCount();
    // A deadline equal to the current loop time is already reached, so press fails before sending
    // anything.
    EXPECT_EQ(
        MeetingProbe::press(source, zoomPID, MeetingCommand::toggleCamera, loop.monotonic(), now),
        PressResult::failed)
        << "a deadline already past";
    EXPECT_EQ(source.messageCount(), before) << "without a message to the app";
}

// From these cases: the desktop app outranks other desktop apps and browsers, a desktop call
// outranks a browser call, and one browser outranks the other. On a tie the earlier outcome is
// kept.
TEST(MeetingProbeMerge, KeepsTheBestRankedCallOrTheCheckingFormOfATimedOutOne) {
    using Outcome = MeetingProbe::Outcome;
    auto callOf = [](MeetingApp app, std::int32_t pid) {
        return MeetingCall{.app = app,
                           .pid = pid,
                           .mic = MicState::live,
                           .camera = CameraState::on,
                           .canLeave = true};
    };
    const auto safari =
        callOf(MeetingApp::browser(BrowserMeetingService::meet, MeetingBrowser::safari), 1);
    const auto chrome =
        callOf(MeetingApp::browser(BrowserMeetingService::teams, MeetingBrowser::chrome), 2);
    const auto teams = callOf(MeetingApp::teams, 3);
    const auto otherTeams = callOf(MeetingApp::teams, 4);
    const auto zoom = callOf(MeetingApp::zoom, 5);
    const auto faceTime = callOf(MeetingApp::faceTime, 6);

    EXPECT_EQ(MeetingProbe::merge(
                  {Outcome::call(safari), Outcome::call(teams), Outcome::call(zoom)}, std::nullopt),
              zoom);
    EXPECT_EQ(MeetingProbe::merge({Outcome::call(teams), Outcome::call(otherTeams)}, std::nullopt),
              teams);
    EXPECT_EQ(MeetingProbe::merge({Outcome::call(safari), Outcome::call(chrome)}, std::nullopt),
              chrome);
    EXPECT_EQ(MeetingProbe::merge({Outcome::call(chrome), Outcome::call(faceTime)}, std::nullopt),
              faceTime);
    // A found call wins over the previous one, even when that one's process timed out.
    EXPECT_EQ(MeetingProbe::merge({Outcome::timedOut(5), Outcome::call(safari)}, zoom), safari);

    const auto previous = callOf(MeetingApp::zoom, 7);
    // No call was found, but the previous call's pid (7) timed out. The previous call is kept with
    // its states cleared by checking().
    EXPECT_EQ(MeetingProbe::merge({Outcome::noCall(), Outcome::timedOut(7)}, previous),
              previous.checking());
    // A timeout from a different pid (8), no previous call, or no outcomes at all each give no
    // call.
    EXPECT_EQ(MeetingProbe::merge({Outcome::timedOut(8)}, previous), std::nullopt);
    EXPECT_EQ(MeetingProbe::merge({Outcome::timedOut(7)}, std::nullopt), std::nullopt);
    EXPECT_EQ(MeetingProbe::merge({}, previous), std::nullopt);
}

}  // namespace
}  // namespace vz
