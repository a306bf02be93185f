// A browser's windows and pages over the accessibility bus in memory: the active tabs' addresses,
// a browser whose accessibility is off, and the meeting probe finding and pressing a call's
// controls through the page accessibility.

#include <gtest/gtest.h>

#include "app/BusChromeTabs.hpp"
#include "core/accessibility/LiveAXSource.hpp"
#include "core/meeting/BrowserMeetingProbe.hpp"
#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/AtspiBrowserTabs.hpp"
#include "platform/desktop/AtspiWebAccessibility.hpp"
#include "tests/desktop/unit/FakeAtspiBus.hpp"

namespace vz {
namespace {

using test::FakeAppBuilder;
using test::FakeAtspiBus;
using test::FakeObject;
using Kind = AtspiBrowserTabs::Answer::Kind;

// The browser is put on the fake bus under this pid by `add`, and every read below looks it up by
// it.
constexpr std::int32_t browserPid = 4100;
constexpr const char* meeting = "https://meet.google.com/abc-defg-hij";

constexpr std::int64_t roleDocumentWeb = 95;
constexpr std::int64_t rolePushButton = 43;
constexpr std::int64_t roleToggleButton = 62;
constexpr std::int64_t roleToolBar = 63;
// States are bit indices: the mic toggle below sets `1ULL << stateChecked`.
constexpr int stateChecked = 4;

// A browser shaped as Chromium shows itself: a frame holding a tool bar (whose buttons are not
// pages) and the active tab's document, and a hidden frame whose document shows nothing.
struct Browser {
    FakeAppBuilder app{FakeAppBuilder::Toolkit::qt, "Chromium"};
    // Members initialise in declaration order, so `app` exists before `frame` is made from it;
    // this frame is the root's first child, ahead of the hidden frame.
    std::string frame = app.frame();
    std::string page;
    std::string mic;
    std::string leave;

    // `before`: objects of another part of the window that come before the page.
    explicit Browser(const std::string& address, std::size_t before = 0) {
        // `before` objects in all come ahead of the tool bar: one filler panel plus `before - 1`
        // panels under it.
        if (before > 0) {
            const std::string filler = app.add(frame, {.role = atspi::rolePanel});
            for (std::size_t i = 1; i < before; ++i) {
                app.add(filler, {.role = atspi::rolePanel});
            }
        }
        const std::string bar = app.add(frame, {.role = roleToolBar});
        // This look-alike button sits outside the page, so pressing must pick the page's own
        // button.
        app.add(bar, {.role = rolePushButton, .name = "Leave call"});  // not the page's
        const std::string panel = app.add(frame, {.role = atspi::rolePanel});
        page = app.add(panel, {.role = roleDocumentWeb, .name = "Meeting", .address = address});
        // The toggle is checked while its name offers to turn the mic off; the probe reads it as
        // live, and as `AXValue` 1.
        mic = app.add(page, {.role = roleToggleButton,
                             .name = "Turn off microphone (ctrl + d)",
                             .states = 1ULL << stateChecked});
        leave = app.add(page, {.role = rolePushButton, .name = "Leave call"});
        // The hidden frame has no states and an empty document, and it is the root's last child.
        const std::string hidden = app.add(atspi::rootPath, {.role = atspi::roleFrame});
        app.add(hidden, {.role = roleDocumentWeb});
    }
};

class AtspiWebPagesTest : public ::testing::Test {
  protected:
    // Assigning under the same bus name replaces the previous app, which the crowded loop below
    // relies on.
    void add(Browser& browser, std::int32_t pid = browserPid, const std::string& bus = ":1.40") {
        fake->apps[bus] = browser.app.build(pid);
    }
    FakeObject& object(const std::string& path, const std::string& bus = ":1.40") {
        return *fake->object(bus, path);
    }

    std::shared_ptr<FakeAtspiBus> fake = std::make_shared<FakeAtspiBus>();
    // The tabs reader and the probe's source share this one fake bus, so every edit to a fake
    // object is seen by both.
    std::shared_ptr<AtspiWebAccessibility> pages =
        std::make_shared<AtspiWebAccessibility>(std::make_shared<AtspiAccessibility>(fake), fake);
    AtspiBrowserTabs tabs{pages};
};

TEST_F(AtspiWebPagesTest, EachWindowsActiveTabIsItsFirstPage) {
    Browser browser(meeting);
    const std::string second = browser.app.add(atspi::rootPath, {.role = atspi::roleFrame});
    browser.app.add(second, {.role = roleDocumentWeb, .address = "https://example.org/"});
    add(browser);
    EXPECT_EQ(tabs.activeTabAddresses(browserPid, 5),
              (AtspiBrowserTabs::Answer{Kind::addresses, {meeting, "https://example.org/"}}));

    // The window's budget of objects: the frame's own two, the tool bar, the page's panel and the
    // page count too.
    const std::size_t budget = AtspiBrowserTabs::maxElements;
    // With `budget - 5` fillers plus the five counted objects, the page is exactly the last object
    // within budget and is found; with one more it is never reached, and no address comes back.
    for (const auto& [before, found] : {std::pair{budget - 5, true}, {budget - 4, false}}) {
        Browser crowded(meeting, before);
        add(crowded);
        EXPECT_EQ(tabs.activeTabAddresses(browserPid, 5).addresses.size(), found ? 1u : 0u)
            << before;
    }
}

TEST_F(AtspiWebPagesTest, ABrowserWhoseAccessibilityIsOffIsToldApart) {
    EXPECT_EQ(tabs.activeTabAddresses(browserPid, 5).kind, Kind::accessibilityOff)
        << "not on the bus";
    Browser browser(meeting);
    add(browser);
    object(browser.frame).vanished = true;
    // The app is built again only to read the root's children; the last one is the hidden frame,
    // so both windows vanish.
    object(browser.app.build(0).objects[atspi::rootPath].children.back()).vanished = true;
    EXPECT_EQ(tabs.activeTabAddresses(browserPid, 5).kind, Kind::accessibilityOff)
        << "windows without objects";

    object(browser.frame).vanished = false;
    // A page that times out is skipped rather than failing the read: the answer is still
    // addresses, just none.
    object(browser.page).timesOut = true;
    EXPECT_EQ(tabs.activeTabAddresses(browserPid, 5), (AtspiBrowserTabs::Answer{Kind::addresses}))
        << "a page that does not answer is skipped";
    // An unreachable bus is a failure, kept apart from accessibility being off.
    fake->reachable = false;
    EXPECT_EQ(tabs.activeTabAddresses(browserPid, 5).kind, Kind::failed);
}

TEST_F(AtspiWebPagesTest, TheMeetingProbeFindsAndPressesThePagesControls) {
    Browser browser(meeting);
    add(browser);
    const LiveAXSource source(pages, 1, 1.0f);
    auto now = [] { return 0.0; };
    const auto found =
        BrowserMeetingProbe::probe(source, browserPid, MeetingBrowser::chrome, 10, now);
    // Asserted first because the next line dereferences the call.
    ASSERT_TRUE(found.outcome.asCall());
    const MeetingCall& call = *found.outcome.asCall();
    EXPECT_EQ(call.app, MeetingApp::browser(BrowserMeetingService::meet, MeetingBrowser::chrome));
    EXPECT_EQ(call.mic, MicState::live);
    EXPECT_EQ(call.camera, CameraState::unknown);
    EXPECT_TRUE(call.canLeave);
    EXPECT_TRUE(found.foundWebArea);

    EXPECT_EQ(BrowserMeetingProbe::press(source, browserPid, MeetingBrowser::chrome,
                                         MeetingCommand::leave, found.controls, 10, now),
              PressResult::pressed);
    // `actions` records the paths of pressed objects; only the page's leave button may appear.
    EXPECT_EQ(fake->actions, std::vector<std::string>{browser.leave})
        << "the page's own button, not the tool bar's look-alike";

    // The toggle reads its state from the element; a page elsewhere is no meeting.
    EXPECT_EQ(source.integer(found.controls->elements.at(MeetingCommand::toggleMic), "AXValue"), 1);
    // The page's address changes to a non-meeting host, so the same controls no longer make a
    // call.
    object(browser.page).address = "https://example.org/leave";
    EXPECT_FALSE(BrowserMeetingProbe::probe(source, browserPid, MeetingBrowser::chrome, 10, now)
                     .outcome.asCall());
}

// A workspace that lists fixed apps.
class Apps final : public WorkspaceEvents {
  public:
    // The fixed list is returned as set; there is no frontmost app and observers are ignored.
    std::vector<RunningApplication> apps;
    std::vector<RunningApplication> runningApplications() const override { return apps; }
    std::optional<RunningApplication> frontmostApplication() const override { return std::nullopt; }
    ObserverId addObserver(Event, Observer) override { return 0; }
    void removeObserver(ObserverId) override {}
};

TEST_F(AtspiWebPagesTest, ChromesTabQueryAsksEveryRunningChromeOrChromium) {
    auto workspace = std::make_shared<Apps>();
    const BusChromeTabs query(std::make_shared<AtspiBrowserTabs>(pages), workspace);
    // With no browser running the answer is an empty list of addresses, not denial.
    EXPECT_EQ(query.run(5), TabURLOutcome::urls({})) << "Chrome does not run";

    workspace->apps = {{browserPid, "chromium", "Chromium"}, {4200, "org.example.Edit", "Editor"}};
    // Only the browser entry is asked; it is not yet on the bus, which reads as accessibility
    // being off and is reported as denied.
    EXPECT_EQ(query.run(5), TabURLOutcome::denied()) << "its accessibility is off";
    Browser browser(meeting);
    add(browser);
    EXPECT_EQ(query.run(5), TabURLOutcome::urls({meeting}));
    fake->reachable = false;
    // The bus going unreachable turns the whole query into a failure.
    EXPECT_EQ(query.run(5), TabURLOutcome::failed());
}

}  // namespace
}  // namespace vz
