/*
 * Drives BrowserMeetingProbe::probe and press over AXNodeSource trees that mimic a browser app.
 * Each window holds a toolbar with a decoy web area, then a group holding the page's web area and
 * its controls. A ManualLoop is the clock: each probe's deadline is its current time plus
 * BrowserMeetingProbe::deadline, and node delays advance it through the source's delay hook. The
 * tests cover how each service's labels become an outcome, the search limits on depth, elements,
 * windows and controls, and skipped frames. They also cover timeouts, the own-process and trust
 * guards, and how press revalidates cached controls.
 */
#include "core/meeting/BrowserMeetingProbe.hpp"

#include <gtest/gtest.h>

#include "core/accessibility/AXNodeSource.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/meeting/MeetingTestSupport.hpp"

namespace vz {
namespace {

using Outcome = MeetingProbe::Outcome;
using BrowserResult = BrowserMeetingProbe::Result<AXNodeElement>;
using testing::meetAddress;
// The pid the fake browser reports; every probe and press in these tests asks about this pid.
constexpr std::int32_t browserPID = 640;
// An address recognised as the teams service.
const std::string teamsAddress = "https://teams.microsoft.com/v2/";

AXNode group(std::vector<AXNode> children) {
    return AXNode({.role = "AXGroup", .children = std::move(children)});
}

// `node` wrapped in groups so that it stands `depth` levels below the window.
AXNode atDepth(AXNode node, int depth) {
    for (int level = depth; level > 1; --level) {
        node = group({std::move(node)});
    }
    return node;
}

// The decoy web area under the toolbar comes before the page. Every case expects the outcome of
// `address`, so the probe must pass over the toolbar's web area.
AXNode page(const std::string& address, std::vector<AXNode> controls) {
    return AXNode::window(
        "Call", {AXNode({.role = "AXToolbar", .children = {AXNode::webArea("decoy", {})}}),
                 group({AXNode::webArea(address, std::move(controls))})});
}

// The probing process is given id 100, unlike browserPID, so the own-process guard does not block
// these probes.
AXNodeSource browser(std::vector<AXNode> windows) {
    AXNodeSource source(browserPID, AXNode::app({}, std::move(windows)));
    source.setOwnProcessID(100);
    return source;
}

AXNode control(const std::string& role, const std::string& label,
               std::optional<std::int64_t> value = std::nullopt) {
    return AXNode::control(role, label, value);
}

class BrowserProbeTest : public ::testing::Test {
  protected:
    ManualLoop loop;
    // Time moves only when the test or a delay hook advances the loop.
    MeetingProbe::Now now = [this] { return loop.monotonic(); };
    double deadline() const { return loop.monotonic() + BrowserMeetingProbe::deadline; }

    BrowserResult probe(const AXNodeSource& source) {
        return BrowserMeetingProbe::probe(source, browserPID, MeetingBrowser::chrome, deadline(),
                                          now);
    }
    static MeetingCall call(BrowserMeetingService service, MicState mic, CameraState camera) {
        return MeetingCall{.app = MeetingApp::browser(service, MeetingBrowser::chrome),
                           .pid = browserPID,
                           .mic = mic,
                           .camera = camera,
                           .canLeave = true,
                           .hasControls = true};
    }
};

TEST_F(BrowserProbeTest, CallRulesOfEachService) {
    const auto meet = BrowserMeetingService::meet;
    const auto teams = BrowserMeetingService::teams;
    // The result for a meet page that shows neither lobby nor ended labels and exposes no usable
    // controls. Mic and camera keep their defaults, and it can neither leave nor press controls.
    const auto fallback = MeetingCall{
        .app = MeetingApp::browser(meet, MeetingBrowser::chrome),
        .pid = browserPID,
        .canLeave = false,
        .hasControls = false,
    };
    struct Case {
        const char* name;
        std::string address;
        std::vector<AXNode> controls;
        Outcome outcome;
        std::vector<MeetingCommand::Value> found;
    };
    // Meet needs a leave control for a call; a leave control also outranks the lobby's "Join now".
    // Teams needs a mic toggle whose value is 0 or 1 plus a leave control. Found commands come out
    // in the order mic, camera, leave, whatever the page order.
    const Case cases[] = {
        {"meet call",
         meetAddress,
         {control("AXCheckBox", "Turn off microphone (\u2318 + d)"),
          control("AXButton", "Leave call")},
         Outcome::call(call(meet, MicState::live, CameraState::unknown)),
         {MeetingCommand::toggleMic, MeetingCommand::leave}},
        {"meet call over the lobby",
         meetAddress,
         {control("AXButton", "Join now"), control("AXButton", "Leave call"),
          control("AXButton", "Turn on camera")},
         Outcome::call(call(meet, MicState::unknown, CameraState::off)),
         {MeetingCommand::toggleCamera, MeetingCommand::leave}},
        {"meet lobby", meetAddress, {control("AXButton", "Join now")}, Outcome::noCall(), {}},
        {"meet ended", meetAddress, {control("AXButton", "Rejoin")}, Outcome::noCall(), {}},
        {"meet mic only",
         meetAddress,
         {control("AXButton", "Turn off microphone")},
         Outcome::noCall(),
         {}},
        {"meet hidden controls",
         meetAddress,
         {control("AXButton", "Present now"), group({})},
         Outcome::call(fallback),
         {}},
        {"teams call",
         teamsAddress,
         {control("AXToggle", "Microphone", 0), control("AXButton", "Leave"),
          control("AXButton", "Turn camera off")},
         Outcome::call(call(teams, MicState::muted, CameraState::on)),
         {MeetingCommand::toggleMic, MeetingCommand::toggleCamera, MeetingCommand::leave}},
        {"teams without mic", teamsAddress, {control("AXButton", "Leave")}, Outcome::noCall(), {}},
        {"teams neutral mic on a button",
         teamsAddress,
         {control("AXButton", "Microphone", 1), control("AXButton", "Leave")},
         Outcome::noCall(),
         {}},
        {"teams mic value not a state",
         teamsAddress,
         {control("AXCheckBox", "Microphone", 2), control("AXButton", "Hang up")},
         Outcome::noCall(),
         {}},
        {"not a meeting address",
         "https://example.com/abc-defg-hij",
         {control("AXButton", "Leave call")},
         Outcome::noCall(),
         {}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh source, so nothing carries over between cases.
        auto source = browser({page(c.address, c.controls)});
        auto result = probe(source);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_TRUE(result.foundWebArea) << c.name;
        std::vector<MeetingCommand::Value> found;
        // Controls are absent for a no-call outcome and for the hidden-controls fallback.
        if (result.controls) {
            for (const auto& [command, element] : result.controls->elements) {
                found.push_back(command);
            }
        }
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST_F(BrowserProbeTest, WebAreasAreFoundWithin14LevelsAnd400ElementsOfAWindow) {
    // The web area at depth 14 is found, and at depth 15 it is not.
    for (int depth : {14, 15}) {
        auto source = browser({AXNode::window(
            "Call",
            {atDepth(AXNode::webArea(meetAddress, {control("AXButton", "Leave call")}), depth)})});
        EXPECT_EQ(probe(source).outcome.asCall() != nullptr, depth == 14) << depth;
    }
    // With 399 groups first, the web area is the 400th element below the window and is read. With
    // 400 groups first, it would be the 401st.
    for (int before : {399, 400}) {
        // The window holds `before` plain elements, then the web area.
        std::vector<AXNode> children(before, AXNode({.role = "AXGroup"}));
        children.push_back(AXNode::webArea(meetAddress, {control("AXButton", "Leave call")}));
        auto source = browser({AXNode::window("Call", children)});
        EXPECT_EQ(probe(source).outcome.asCall() != nullptr, before == 399) << before;
    }
}

TEST_F(BrowserProbeTest, AtMost20WindowsAndOneWebAreaEach) {
    // The meeting page is the 21st window and goes unread. After one blank window is erased, it is
    // the 20th and gives a call.
    std::vector<AXNode> windows(20, AXNode::window("Blank", {}));
    windows.push_back(page(meetAddress, {control("AXButton", "Leave call")}));
    EXPECT_EQ(probe(browser(windows)).outcome, Outcome::noCall());
    EXPECT_FALSE(probe(browser(windows)).foundWebArea);
    windows.erase(windows.begin());
    EXPECT_TRUE(probe(browser(windows)).outcome.asCall());

    // The first web area of a window wins, even when it is no meeting.
    auto two = browser({AXNode::window(
        "Call", {AXNode::webArea("https://example.com/", {}),
                 AXNode::webArea(meetAddress, {control("AXButton", "Leave call")})})});
    auto result = probe(two);
    EXPECT_EQ(result.outcome, Outcome::noCall());
    EXPECT_TRUE(result.foundWebArea);
}

TEST_F(BrowserProbeTest, AControlScanReadsAtMost6000ElementsAndSkipsFrames) {
    // 5999 fillers plus the leave button make 6000 elements, so the button is read. With 6000
    // fillers it would be the 6001st.
    for (int padding : {5999, 6000}) {
        std::vector<AXNode> controls(padding, AXNode({.role = "AXStaticText"}));
        controls.push_back(control("AXButton", "Leave call"));
        auto result = probe(browser({page(meetAddress, controls)}));
        // The 6,000th element is still read; past it the scan ends with what it found (nothing:
        // the page counts as a call whose controls are hidden).
        EXPECT_EQ(result.controls.has_value(), padding == 5999) << padding;
    }
    // A web area nested inside the page counts as a frame, so its "Leave call" is ignored and
    // "Present now" alone yields no controls.
    auto framed = browser({page(
        meetAddress, {AXNode::webArea("https://example.com/", {control("AXButton", "Leave call")}),
                      control("AXButton", "Present now")})});
    EXPECT_FALSE(probe(framed).controls) << "a frame's controls are not the call's";
}

TEST_F(BrowserProbeTest, TheDeadlineDuringAScanIsATimeOutNeverAPartialPage) {
    // Reading this node advances the loop by 0.6 s through the hook, which carries the probe past
    // its deadline before it reaches the leave button.
    AXNode slow = control("AXButton", "Present now");
    slow.delay = 0.6;
    auto source = browser({page(meetAddress, {slow, control("AXButton", "Leave call")})});
    source.setDelayHook([this](double seconds) { loop.advance(seconds); });
    auto result = probe(source);
    EXPECT_EQ(result.outcome, Outcome::timedOut(browserPID));
    EXPECT_FALSE(result.controls);
    EXPECT_TRUE(result.foundWebArea);

    // A deadline equal to the current time times out even with no windows to read.
    auto none = browser({});
    EXPECT_EQ(
        BrowserMeetingProbe::probe(none, browserPID, MeetingBrowser::chrome, loop.monotonic(), now)
            .outcome,
        Outcome::timedOut(browserPID));
}

// Three guards are checked: the prober's own pid equals the browser's, the source is not trusted,
// and pid 0. A message count of zero shows that none of them sent any accessibility request.
TEST_F(BrowserProbeTest, NothingIsReadOfItsOwnProcessOrWithoutTrust) {
    auto source = browser({page(meetAddress, {control("AXButton", "Leave call")})});
    source.setOwnProcessID(browserPID);
    auto own = probe(source);
    source.setOwnProcessID(100);
    source.setTrusted(false);
    auto untrusted = probe(source);
    auto none = BrowserMeetingProbe::probe(source, 0, MeetingBrowser::safari, deadline(), now);
    for (const auto& result : {own, untrusted, none}) {
        EXPECT_EQ(result.outcome, Outcome::noCall());
        EXPECT_FALSE(result.foundWebArea);
    }
    EXPECT_EQ(source.messageCount(), 0u);
}

// Press first checks the cached element. If that is unusable or absent, it probes again, and it
// fails when no time is left.
TEST_F(BrowserProbeTest, APressRevalidatesCachedControlsAndProbesAfresh) {
    auto before = browser({page(meetAddress, {control("AXCheckBox", "Turn off microphone"),
                                              control("AXButton", "Leave call")})});
    auto cached = probe(before).controls;
    ASSERT_TRUE(cached);

    auto press = [&](const AXNodeSource& source, MeetingCommand command) {
        return BrowserMeetingProbe::press(source, browserPID, MeetingBrowser::chrome, command,
                                          cached, deadline(), now);
    };
    EXPECT_EQ(press(before, MeetingCommand::toggleMic), PressResult::pressed);
    EXPECT_EQ(before.presses(), std::vector<std::string>{"Turn off microphone"});

    // An element another process now owns is never pressed; the fresh probe finds none either.
    AXNode lent = control("AXCheckBox", "Turn off microphone");
    // The cached mic element belongs to pid 999, not browserPID. The probe still caches it, but
    // press must recheck the owner before pressing.
    lent.pid = 999;
    auto borrowed = browser({page(meetAddress, {lent, control("AXButton", "Leave call")})});
    cached = probe(borrowed).controls;
    ASSERT_TRUE(cached && cached->element(MeetingCommand::toggleMic));
    EXPECT_EQ(press(borrowed, MeetingCommand::toggleMic), PressResult::notFound);
    EXPECT_TRUE(borrowed.presses().empty());

    // Without a cache the press probes afresh; a command without a control is not found.
    cached.reset();
    EXPECT_EQ(press(before, MeetingCommand::leave), PressResult::pressed);
    EXPECT_EQ(press(before, MeetingCommand::toggleCamera), PressResult::notFound);
    // A deadline that is already reached gives failed rather than notFound.
    EXPECT_EQ(BrowserMeetingProbe::press(before, browserPID, MeetingBrowser::chrome,
                                         MeetingCommand::leave, cached, loop.monotonic(), now),
              PressResult::failed);
}

}  // namespace
}  // namespace vz
