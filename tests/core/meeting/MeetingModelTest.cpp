/*
 * Exercises MeetingModel, which lists the running apps after a short pause, polls the detector
 * every two seconds while something is worth polling, and publishes the call, the leave
 * confirmation and notices. The fixture gives a Zoom and a Teams pid the same in-call tree, each
 * behind a gate, and moves a ManualLoop's time by hand. Tests cover starting and stopping,
 * coalesced workspace notices, leave confirmation, ignored presses, the checking state after a
 * press, the browser-meetings setting with Chrome refusals, and polls that must not overlap, plus
 * an end-to-end run over the simulated demo desktop.
 */
#include "core/meeting/MeetingModel.hpp"

#include <gtest/gtest.h>

#include "core/accessibility/AXNodeSource.hpp"
#include "core/accessibility/LiveAXSource.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/meeting/MeetingTestSupport.hpp"
#include "core/meeting/WebAreaChromeTabs.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimDesktop.hpp"
#include "platform/sim/SimScreenReader.hpp"

namespace vz {
namespace {

using testing::Gate;
using testing::waitUntil;
using testing::zoomPID;
using WorkspaceEvent = WorkspaceEvents::Event;

constexpr std::int32_t teamsPID = 830;
// The running apps that the fake workspace lists: two meeting apps and an editor that is never
// polled.
const RunningApplication zoomApp{zoomPID, "us.zoom.xos", "zoom.us"};
const RunningApplication teamsApp{teamsPID, "com.microsoft.teams2", "Microsoft Teams"};
const RunningApplication editorApp{700, "com.apple.TextEdit", "TextEdit"};

// The Zoom process's call with the given states; the defaults match the in-call tree.
MeetingCall zoomCall(MicState mic = MicState::live, CameraState camera = CameraState::on) {
    return MeetingCall{
        .app = MeetingApp::zoom, .pid = zoomPID, .mic = mic, .camera = camera, .canLeave = true};
}

// The model over a Zoom and a Teams process in the in-memory source; each process has a gate
// that can hold its probes and presses.
class MeetingModelTest : public ::testing::Test {
  protected:
    MeetingModelTest() {
        source.addApp(zoomPID, testing::zoomInCall());
        // Teams gets the Zoom tree too; its call still comes out as Teams, following the running
        // app rather than the tree.
        source.addApp(teamsPID, testing::zoomInCall());
        source.setOwnProcessID(100);
        roots = {{source.application(zoomPID).node, &gates[zoomPID]},
                 {source.application(teamsPID).node, &gates[teamsPID]}};
        source.setMessageHook([this](const AXNode* node) {
            if (auto found = roots.find(node); found != roots.end()) {
                found->second->pass();
            }
        });
        // Zoom and the editor run at first, so the first check finds something to poll.
        workspace->setApps({zoomApp, editorApp});
        for (auto& [pid, gate] : gates) {
            // A held gate posts an empty task, which wakes a waitUntil driving the loop so it
            // checks isHeld again.
            gate.onHeld = [this] { loop.post([] {}); };
        }
    }
    void waitUntilHeld(std::int32_t pid) {
        waitUntil(loop, [&] { return gates[pid].isHeld(); });
    }
    ~MeetingModelTest() override {
        // The gates open first so held probe threads run on before the model and its detector are
        // destroyed.
        for (auto& [pid, gate] : gates) {
            gate.open();
        }
        model.reset();
    }

    // Time limits long enough never to run out in a test unless it says so.
    void make(double limit = 10, std::shared_ptr<ChromeTabURLs> tabs = nullptr) {
        // The loop is passed twice. limit serves as both the probe and the browser limit, the
        // press limit is unset, and the Chrome wait is 1.0 s.
        model = std::make_unique<MeetingModel>(MeetingModel::Dependencies{
            loop, loop, workspace, voiceOver,
            std::make_unique<MeetingDetector>(source, loop, limit, std::nullopt, limit,
                                              std::move(tabs), 1.0, clock.now())});
        // callChanges counts calls set to a new value; notices keeps each text in order.
        model->onCallChanged = [this] { ++callChanges; };
        model->onNotice = [this](const std::string& text) { notices.push_back(text); };
    }
    // The model polling, with the call of the Zoom process shown.
    void makePolling() {
        make();
        // The first check comes 0.25 s after make.
        loop.advance(0.25);
        waitUntil(loop, [&] { return model->call.get().has_value(); });
    }
    const std::optional<MeetingCall>& call() const { return model->call.get(); }

    ManualLoop loop;
    testing::WorkClock clock;
    AXNodeSource source;
    std::map<std::int32_t, Gate> gates;
    std::map<const AXNode*, Gate*> roots;
    std::shared_ptr<testing::FakeWorkspace> workspace = std::make_shared<testing::FakeWorkspace>();
    std::shared_ptr<SimScreenReader> voiceOver = std::make_shared<SimScreenReader>();
    std::unique_ptr<MeetingModel> model;
    int callChanges = 0;
    std::vector<std::string> notices;
};

TEST_F(MeetingModelTest, PollsWhileAMeetingAppRunsAndStopsAtOnceWhenSwitchedOff) {
    make();
    EXPECT_FALSE(model->isPolling()) << "decided after a short pause";
    // After the 0.25 s pause, the first check lists the apps and polls Zoom.
    loop.advance(0.25);
    waitUntil(loop, [&] { return call().has_value(); });
    EXPECT_EQ(call(), zoomCall());
    EXPECT_EQ(callChanges, 1);
    EXPECT_TRUE(model->isPolling());

    // Every two seconds, one poll at a time.
    const int listed = workspace->listings;
    // One tick 2.0 s later lists the apps once more.
    loop.advance(2.0);
    waitUntil(loop, [&] { return !model->isPollRunning(); });
    EXPECT_EQ(workspace->listings, listed + 1);
    EXPECT_EQ(callChanges, 1) << "the same call again";

    model->enabled = false;
    // refreshPolling applies the change at once, clearing the call, which counts as a change.
    model->refreshPolling();
    EXPECT_FALSE(model->isPolling());
    EXPECT_EQ(call(), std::nullopt);
    EXPECT_EQ(callChanges, 2);
    // The model's two observers on the workspace, and any on the screen reader, are gone once the
    // model is destroyed.
    EXPECT_EQ(workspace->observerCount(), 2u);
    model.reset();
    EXPECT_EQ(workspace->observerCount(), 0u);
    EXPECT_EQ(voiceOver->observerCount(), 0u);
}

TEST_F(MeetingModelTest, ABurstOfWorkspaceNoticesIsCheckedOnce) {
    workspace->setApps({editorApp});
    make();
    loop.advance(0.25);
    waitUntil(loop, [&] { return workspace->listings == 1; });
    EXPECT_FALSE(model->isPolling()) << "nothing worth polling";

    workspace->announce(WorkspaceEvent::launched, editorApp);
    // Each notice restarts the 0.25 s wait. At 0.2 + 0.24 = 0.44 s after the first notice, only
    // 0.24 s have passed since the second, so there is no listing yet; at 0.26 s after the second
    // there is one.
    loop.advance(0.2);
    workspace->announce(WorkspaceEvent::terminated, editorApp);
    loop.advance(0.24);
    EXPECT_EQ(workspace->listings, 1);
    loop.advance(0.02);
    waitUntil(loop, [&] { return workspace->listings == 2; });

    // A meeting app starting turns polling on.
    workspace->setApps({editorApp, zoomApp});
    workspace->announce(WorkspaceEvent::launched, zoomApp);
    // Zoom's launch, after the same pause, finds a meeting app and starts polling.
    loop.advance(0.25);
    waitUntil(loop, [&] { return call().has_value(); });
    EXPECT_TRUE(model->isPolling());
}

TEST_F(MeetingModelTest, LeaveNeedsASecondPressWithinTwoSeconds) {
    makePolling();
    model->press(MeetingCommand::leave);
    EXPECT_TRUE(model->leaveArmed.get());
    EXPECT_EQ(call(), zoomCall()) << "nothing sent on the first press";

    // 1.9 s is inside the two-second window, so this press confirms, shows the call as checking
    // and presses Leave Meeting.
    loop.advance(1.9);
    model->press(MeetingCommand::leave);
    EXPECT_FALSE(model->leaveArmed.get());
    EXPECT_EQ(call(), zoomCall().checking());
    waitUntil(loop, [&] { return !source.presses().empty(); });
    EXPECT_EQ(source.presses(), std::vector<std::string>{"Leave Meeting"});
}

TEST_F(MeetingModelTest, ALeavePressAfterTheWindowArmsAgain) {
    makePolling();
    model->press(MeetingCommand::leave);
    // The window closes at 2.0 s; a press 0.1 s later starts a new one.
    loop.advance(2.0);
    EXPECT_FALSE(model->leaveArmed.get()) << "disarmed when the window ends";
    loop.advance(0.1);
    model->press(MeetingCommand::leave);
    EXPECT_TRUE(model->leaveArmed.get());
    EXPECT_NE(call()->mic, MicState::unknown) << "nothing sent";

    // The strip hiding disarms too.
    model->disarmLeave();
    EXPECT_FALSE(model->leaveArmed.get());
}

TEST_F(MeetingModelTest, PressesThatCannotGoThroughAreIgnored) {
    // No apps run, so no poll touches the calls set by hand below.
    workspace->setApps({});
    make();
    MeetingCall withoutControls = zoomCall();
    withoutControls.hasControls = false;
    MeetingCall cannotLeave = zoomCall();
    cannotLeave.canLeave = false;
    struct Case {
        std::optional<MeetingCall> call;
        MeetingCommand command;
    };
    const std::vector<Case> cases = {
        {std::nullopt, MeetingCommand::toggleMic},
        {withoutControls, MeetingCommand::toggleMic},
        {withoutControls, MeetingCommand::leave},
        {cannotLeave, MeetingCommand::leave},
    };
    for (const auto& c : cases) {
        // Each press is dropped: there is no call, no controls, or a leave the call cannot take.
        // The call stays as set, and leave stays unarmed.
        model->call.set(c.call);
        model->press(c.command);
        EXPECT_EQ(call(), c.call);
        EXPECT_FALSE(model->leaveArmed.get());
    }
    loop.runPending();
    EXPECT_TRUE(source.presses().empty());
}

TEST_F(MeetingModelTest, AnArmedLeaveOutlivesAChangeOfTheSameCallButNotAnotherCall) {
    workspace->setApps({});
    make();
    model->call.set(zoomCall());
    EXPECT_EQ(callChanges, 1);

    model->press(MeetingCommand::leave);
    // The same pid with a new mic state: the change is published, but leave stays armed.
    model->call.set(zoomCall(MicState::muted));
    EXPECT_TRUE(model->leaveArmed.get());
    EXPECT_EQ(callChanges, 2);
    model->call.set(zoomCall(MicState::muted));
    EXPECT_EQ(callChanges, 2) << "no change, no callback";

    MeetingCall elsewhere = zoomCall();
    elsewhere.pid = teamsPID;
    model->call.set(elsewhere);
    EXPECT_FALSE(model->leaveArmed.get()) << "another process";

    model->press(MeetingCommand::leave);
    model->call.set(std::nullopt);
    EXPECT_FALSE(model->leaveArmed.get()) << "the call ended";
}

TEST_F(MeetingModelTest, APressShowsTheCallAsCheckingUntilThePollAfterItsAnswer) {
    makePolling();
    // A refused press is reported as no answer from Zoom.
    source.setPressOutcome("Mute Audio", AXPressOutcome::refused);
    model->press(MeetingCommand::toggleMic);
    EXPECT_EQ(call(), zoomCall().checking());
    waitUntil(loop, [&] { return !notices.empty(); });
    EXPECT_EQ(notices, std::vector<std::string>{"Zoom did not answer; Mute was not pressed."});

    // The checking state lasts 0.3 s of loop time after the press: 0.29 s keeps it, and 0.30 s
    // lets the next poll show the call again.
    loop.advance(0.29);
    EXPECT_EQ(call(), zoomCall().checking());
    loop.advance(0.01);
    waitUntil(loop, [&] { return call() == zoomCall(); });
}

TEST_F(MeetingModelTest, TheBrowserMeetingsSettingActsOnlyOnAChange) {
    workspace->setApps({});
    make();
    loop.advance(0.25);
    waitUntil(loop, [&] { return workspace->listings == 1; });
    // With no meeting app, no timer is left running after the first check.
    ASSERT_EQ(loop.activeTimers(), 0u);

    model->setBrowserMeetings(false);
    EXPECT_EQ(loop.activeTimers(), 0u) << "the same value: no new check";

    // A stale denial is set by hand so the test can show that turning browser meetings on clears
    // it.
    model->chromeDenied.set(true);
    model->setBrowserMeetings(true);
    EXPECT_TRUE(model->browserMeetings());
    EXPECT_FALSE(model->chromeDenied.get());
    EXPECT_EQ(loop.activeTimers(), 1u) << "a new check";
}

TEST_F(MeetingModelTest, ARefusalOfChromesAutomationIsPublishedAfterThePoll) {
    // Chrome with an empty tree; only the fake tab query matters here.
    source.addApp(900, AXNode::app({}, {}));
    workspace->setApps({{900, "com.google.Chrome", "Google Chrome"}});
    auto tabs = std::make_shared<testing::FakeChromeTabs>();
    make(10, tabs);
    model->setBrowserMeetings(true);
    loop.advance(0.25);
    waitUntil(loop, [&] { return tabs->count() == 1; });
    EXPECT_FALSE(model->chromeDenied.get());
    tabs->answerLast(TabURLOutcome::denied());
    // The denial reaches chromeDenied once the poll holding the refusal has finished.
    waitUntil(loop, [&] { return model->chromeDenied.get(); });

    // Turning browser meetings off and on again asks Chrome anew.
    model->setBrowserMeetings(false);
    model->setBrowserMeetings(true);
    EXPECT_FALSE(model->chromeDenied.get());
    // Both the model's published value and the detector's own flag are cleared.
    EXPECT_FALSE(model->detector().chromeDenied());
}

// Switching polling off and on while a poll runs: the cancelled poll ends while its successor
// runs, and must not free the successor's slot (else the next tick starts a second poll beside
// it, whose probes find their processes busy and show the call as checking).
TEST_F(MeetingModelTest, APollCancelledByAQuickToggleDoesNotLetTheNextOneOverlap) {
    // Zoom's probe is held, which keeps the first poll running.
    gates[zoomPID].close();
    make();
    loop.advance(0.25);
    waitUntilHeld(zoomPID);
    EXPECT_TRUE(model->isPollRunning());

    model->enabled = false;
    model->refreshPolling();
    // The cancelled poll gives up its slot at once, though its probe is still held.
    EXPECT_FALSE(model->isPollRunning());

    // Back on, with a Teams call whose probe is held in turn.
    workspace->setApps({zoomApp, teamsApp});
    gates[teamsPID].close();
    model->enabled = true;
    model->refreshPolling();
    loop.advance(0.25);
    waitUntilHeld(teamsPID);
    EXPECT_TRUE(model->isPollRunning());
    const int listed = workspace->listings;

    // The first poll ends now.
    gates[zoomPID].open();
    // sync on Zoom's queue returns after the held probe has finished; runPending then delivers the
    // cancelled poll's end.
    model->detector().queue(zoomPID).sync([] {});
    loop.runPending();
    EXPECT_TRUE(model->isPollRunning()) << "the running poll keeps its slot";
    // The 2.0 s tick finds the Teams poll still running and starts nothing.
    loop.advance(2.0);
    EXPECT_TRUE(model->isPollRunning());

    gates[teamsPID].open();
    waitUntil(loop, [&] { return !model->isPollRunning(); });
    EXPECT_EQ(workspace->listings, listed) << "no poll beside the running one";
    MeetingCall teams = zoomCall();
    teams.app = MeetingApp::teams;
    teams.pid = teamsPID;
    // Teams' call carries the Zoom tree's states under the Teams app and pid.
    EXPECT_EQ(call(), teams);

    loop.advance(2.0);
    waitUntil(loop, [&] { return !model->isPollRunning(); });
    // Only after that poll ends does the next tick list the apps again.
    EXPECT_EQ(workspace->listings, listed + 1);
}

TEST_F(MeetingModelTest, ATickWhileAPollRunsStartsNoOther) {
    gates[zoomPID].close();
    make();
    loop.advance(0.25);
    waitUntilHeld(zoomPID);
    const int listed = workspace->listings;
    loop.advance(2.0);
    loop.advance(2.0);
    EXPECT_EQ(workspace->listings, listed);
    gates[zoomPID].open();
    waitUntil(loop, [&] { return call().has_value(); });
}

// The demo desktop: a Zoom call and a Meet call in Chrome, whose tab addresses are read from its
// windows' web areas (the desktop has no script runner).
TEST(MeetingModelDemo, TheDemoCallIsShownAndItsMuteAndLeaveReachTheMeetingApp) {
    ManualLoop loop;
    testing::WorkClock clock;
    auto desktop = SimDesktop::demo();
    // The live source over the simulated accessibility, using the detector's messaging timeout.
    LiveAXSource source(std::make_shared<SimAccessibility>(desktop), desktop->ownPid(),
                        MeetingDetector::messagingTimeout);
    auto workspace = std::make_shared<testing::FakeWorkspace>();
    std::vector<RunningApplication> apps;
    // The fake workspace lists every app of the demo desktop.
    for (const SimApp* app : desktop->apps()) {
        apps.push_back(RunningApplication{app->pid(), app->bundleID(), app->name()});
    }
    workspace->setApps(apps);
    const std::int32_t zoom = desktop->appWithBundleID("us.zoom.xos")->pid();
    const std::int32_t chrome = desktop->appWithBundleID("com.google.Chrome")->pid();
    // Reads Chrome's tab addresses from its web areas, with Chrome's pid supplied by the lambda.
    auto tabs = std::make_shared<WebAreaChromeTabs>(
        source, [chrome]() -> std::optional<std::int32_t> { return chrome; });
    // Ten-second limits and Chrome wait keep time-outs out of this run.
    MeetingModel model({loop, loop, workspace, std::make_shared<SimScreenReader>(),
                        std::make_unique<MeetingDetector>(source, loop, 10.0, std::nullopt, 10.0,
                                                          tabs, 10.0, clock.now())});
    model.setBrowserMeetings(true);
    loop.advance(0.25);
    waitUntil(loop, [&] { return model.call.get().has_value(); });
    const MeetingCall live{.app = MeetingApp::zoom,
                           .pid = zoom,
                           .mic = MicState::live,
                           .camera = CameraState::on,
                           .canLeave = true};
    EXPECT_EQ(model.call.get(), live) << "Zoom goes before the browser";

    model.press(MeetingCommand::toggleMic);
    waitUntil(loop, [&] { return !desktop->presses().empty(); });
    // The next poll, one poll interval later, reads the mic as muted.
    loop.advance(MeetingModel::pollInterval);
    MeetingCall muted = live;
    muted.mic = MicState::muted;
    waitUntil(loop, [&] { return model.call.get() == muted; });

    // Two presses within the window: the first arms, and the second confirms.
    model.press(MeetingCommand::leave);
    model.press(MeetingCommand::leave);
    waitUntil(loop, [&] { return desktop->presses().size() == 2; });
    // Zoom's leave goes through its Meeting menu, so the press path names the menu and then the
    // item.
    EXPECT_EQ(desktop->presses().back().path,
              (std::vector<std::string>{"Meeting", "Leave Meeting"}));
    // The poll started after the presses is allowed to finish before teardown.
    waitUntil(loop, [&] { return !model.isPollRunning(); });
}

}  // namespace
}  // namespace vz
