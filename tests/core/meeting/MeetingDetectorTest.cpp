/*
 * Exercises MeetingDetector over an in-memory accessibility source holding two Zoom processes in a
 * call. It covers which running apps get polled, one serial queue per process, probe time-outs
 * that keep a process claimed, presses queued behind probes, the press limit, and the standard
 * settings over the simulated demo desktop. Per-process gates let a test stall one probe while the
 * ManualLoop's time is moved by hand. Callbacks fill shared optionals, and waitUntil drives the
 * loop until they are set.
 */
#include "core/meeting/MeetingDetector.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "core/accessibility/AXNodeSource.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/meeting/MeetingTestSupport.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {
namespace {

using Outcome = MeetingProbe::Outcome;
using testing::Gate;
using testing::waitUntil;
using testing::zoomPID;

// The second Zoom pid, beside testing::zoomPID, which the queue labels show to be 812.
constexpr std::int32_t secondZoomPID = 813;

// The call that the testing::zoomInCall() tree yields at the given pid.
MeetingCall zoomCallAt(std::int32_t pid) {
    return MeetingCall{.app = MeetingApp::zoom,
                       .pid = pid,
                       .mic = MicState::live,
                       .camera = CameraState::on,
                       .canLeave = true};
}

// Two Zoom processes in a call over the in-memory source; a gate per process holds the first
// message to its application element (where every probe and press begins).
class MeetingDetectorTest : public ::testing::Test {
  protected:
    MeetingDetectorTest() {
        source.addApp(zoomPID, testing::zoomInCall());
        source.addApp(secondZoomPID, testing::zoomInCall());
        source.setOwnProcessID(100);
        // std::map keeps each Gate at a fixed address, so the pointers stored in roots stay valid.
        roots = {{source.application(zoomPID).node, &gates[zoomPID]},
                 {source.application(secondZoomPID).node, &gates[secondZoomPID]}};
        // Runs on the probing thread and passes the gate of whichever process's root was messaged;
        // messages to any other element go straight through.
        source.setMessageHook([this](const AXNode* node) {
            if (auto found = roots.find(node); found != roots.end()) {
                found->second->pass();
            }
        });
        // Probe limit 0.5 s, press limit unset, browser limit 0.5 s, no tab source, and a Chrome
        // wait of 1.0 s.
        detector = std::make_unique<MeetingDetector>(source, loop, 0.5, std::nullopt, 0.5, nullptr,
                                                     1.0, clock.now());
    }
    ~MeetingDetectorTest() override {
        // Opens every gate so held probe threads can finish before the detector is destroyed.
        for (auto& [pid, gate] : gates) {
            gate.open();
        }
    }

    // Starts a poll of the given Zoom processes; its outcomes land in `*into`.
    void startPoll(std::vector<std::int32_t> pids,
                   std::shared_ptr<std::optional<std::vector<Outcome>>> into) {
        std::vector<RunningApp> apps;
        for (auto pid : pids) {
            apps.push_back(RunningApp{pid, "us.zoom.xos"});
        }
        // Browser meetings are off; the poll is only started here, and its outcomes arrive later
        // through the loop.
        detector->poll(apps, false, [into](std::vector<Outcome> outcomes) { *into = outcomes; });
    }
    std::vector<Outcome> poll(std::vector<std::int32_t> pids) {
        auto result = std::make_shared<std::optional<std::vector<Outcome>>>();
        startPoll(std::move(pids), result);
        waitUntil(loop, [&] { return result->has_value(); });
        return result->value_or(std::vector<Outcome>{});
    }
    std::shared_ptr<std::optional<PressResult>> startPress(std::int32_t pid,
                                                           MeetingCommand command) {
        auto result = std::make_shared<std::optional<PressResult>>();
        // Each press names Zoom as the app; the result stays empty until the detector answers.
        detector->press(pid, command, MeetingApp::zoom,
                        [result](PressResult answer) { *result = answer; });
        return result;
    }

    ManualLoop loop;
    testing::WorkClock clock;
    AXNodeSource source;
    std::map<std::int32_t, Gate> gates;
    std::map<const AXNode*, Gate*> roots;
    std::unique_ptr<MeetingDetector> detector;
};

TEST_F(MeetingDetectorTest, PollsTheMeetingAppsAndTheBrowsersOnlyWhileBrowserMeetingsAreOn) {
    const std::vector<RunningApp> running = {
        {501, "com.apple.Safari"},  {502, "com.apple.TextEdit"}, {503, "us.zoom.xos"},
        {504, std::nullopt},        {505, "com.google.Chrome"},  {506, "com.microsoft.teams2"},
        {507, "com.apple.FaceTime"}};
    auto pids = [](const std::vector<MeetingDetector::Target>& targets) {
        std::vector<std::int32_t> out;
        for (const auto& [app, target] : targets) {
            out.push_back(app.pid);
        }
        return out;
    };
    // Targets keep the input order; the browsers join only with browser meetings on, and TextEdit
    // and the app without a bundle id never join.
    EXPECT_EQ(pids(MeetingDetector::appsToPoll(running, false)),
              (std::vector<std::int32_t>{503, 506, 507}));
    EXPECT_EQ(pids(MeetingDetector::appsToPoll(running, true)),
              (std::vector<std::int32_t>{501, 503, 505, 506, 507}));
    const std::vector<RunningApp> plain = {{502, "com.apple.TextEdit"}, {505, "com.google.Chrome"}};
    // A browser alone is worth polling only with browser meetings on.
    EXPECT_FALSE(MeetingDetector::shouldPoll(plain, false));
    EXPECT_TRUE(MeetingDetector::shouldPoll(plain, true));

    auto result = std::make_shared<std::optional<std::vector<Outcome>>>();
    detector->poll(plain, false, [result](std::vector<Outcome> outcomes) { *result = outcomes; });
    loop.runPending();
    // Even with no target the callback is called, with an empty list, and nothing is messaged.
    EXPECT_EQ(*result, std::vector<Outcome>{});
    EXPECT_EQ(source.messageCount(), 0u);
}

TEST_F(MeetingDetectorTest, ProbesEachProcessOnItsOwnQueueAndAnswersInTheOrderTheyFinish) {
    std::map<const AXNode*, std::int32_t> rootPIDs = {
        {source.application(zoomPID).node, zoomPID},
        {source.application(secondZoomPID).node, secondZoomPID}};
    std::mutex mutex;
    std::map<std::int32_t, std::string> queueOf;
    // At the first message to each root, records the label of the queue the message runs on, or
    // elsewhere when that is not the process's own queue.
    source.setMessageHook([&](const AXNode* node) {
        if (auto found = rootPIDs.find(node); found != rootPIDs.end()) {
            const std::int32_t pid = found->second;
            const bool current = detector->queue(pid).isCurrent();
            {
                // The two probes run on separate threads at the same time, so the shared map is
                // locked.
                std::lock_guard lock(mutex);
                queueOf[pid] = current ? detector->queue(pid).label() : "elsewhere";
            }
            gates[pid].pass();
        }
    });

    gates[zoomPID].close();
    auto result = std::make_shared<std::optional<std::vector<Outcome>>>();
    startPoll({zoomPID, secondZoomPID}, result);
    ASSERT_TRUE(gates[zoomPID].waitUntilHeld());
    // The second process answers while the first is held: the probes run side by side.
    ASSERT_TRUE(loop.waitForPosted());
    EXPECT_FALSE(result->has_value());
    gates[zoomPID].open();
    waitUntil(loop, [&] { return result->has_value(); });

    // The held process finishes last, so its outcome comes second.
    EXPECT_EQ(**result, (std::vector<Outcome>{Outcome::call(zoomCallAt(secondZoomPID)),
                                              Outcome::call(zoomCallAt(zoomPID))}));
    EXPECT_EQ(queueOf[zoomPID], "vuviduzo.meeting.812");
    EXPECT_EQ(queueOf[secondZoomPID], "vuviduzo.meeting.813");
    // queueLabel builds the same label from a pid alone.
    EXPECT_EQ(MeetingDetector::queueLabel(812), "vuviduzo.meeting.812");

    // Later work of a process runs on the same queue.
    const SerialQueue* first = &detector->queue(zoomPID);
    poll({zoomPID});
    // The queue is the very same object, not a new queue with the same label.
    EXPECT_EQ(&detector->queue(zoomPID), first);
}

TEST_F(MeetingDetectorTest, AStuckProbeTimesOutAndKeepsItsProcessClaimedUntilItReturns) {
    gates[zoomPID].close();
    auto result = std::make_shared<std::optional<std::vector<Outcome>>>();
    startPoll({zoomPID}, result);
    ASSERT_TRUE(gates[zoomPID].waitUntilHeld());
    // With the 0.5 s limit, 0.49 s leaves the poll open and the next 0.01 s ends it as timedOut.
    loop.advance(0.49);
    EXPECT_FALSE(result->has_value());
    loop.advance(0.01);
    EXPECT_EQ(*result, std::vector<Outcome>{Outcome::timedOut(zoomPID)});

    // Polls while the probe is stuck answer at once, and the other process is probed as usual.
    EXPECT_EQ(poll({zoomPID, secondZoomPID}),
              (std::vector<Outcome>{Outcome::timedOut(zoomPID),
                                    Outcome::call(zoomCallAt(secondZoomPID))}));

    // Once the stuck probe returns (its late answer is dropped), the process is probed again.
    gates[zoomPID].open();
    // Waits for the returning probe to post to the loop before its process is polled again.
    ASSERT_TRUE(loop.waitForPosted());
    EXPECT_EQ(*result, std::vector<Outcome>{Outcome::timedOut(zoomPID)});
    EXPECT_EQ(poll({zoomPID}), std::vector<Outcome>{Outcome::call(zoomCallAt(zoomPID))});
}

TEST_F(MeetingDetectorTest, APressWaitingBehindAProbeStopsItAtItsNextDeadlineTest) {
    gates[zoomPID].close();
    auto polled = std::make_shared<std::optional<std::vector<Outcome>>>();
    startPoll({zoomPID}, polled);
    ASSERT_TRUE(gates[zoomPID].waitUntilHeld());

    // Queued behind the held probe on Zoom's queue.
    auto pressed = startPress(zoomPID, MeetingCommand::toggleMic);
    // A second press while the first has not finished fails at once, without touching the app.
    auto second = startPress(zoomPID, MeetingCommand::leave);
    // runPending delivers the second press's failure; the first press is still waiting.
    loop.runPending();
    EXPECT_EQ(*second, PressResult::failed);
    EXPECT_FALSE(pressed->has_value());

    // The probe goes on without any time passing, gives way at its next test, and the press
    // runs behind it.
    gates[zoomPID].open();
    waitUntil(loop, [&] { return polled->has_value() && pressed->has_value(); });
    // Yielding to the press, the probe reports timedOut even though no loop time passed.
    EXPECT_EQ(**polled, std::vector<Outcome>{Outcome::timedOut(zoomPID)});
    EXPECT_EQ(*pressed, PressResult::pressed);
    // toggleMic with a live microphone pressed Zoom's Mute Audio control.
    EXPECT_EQ(source.presses(), std::vector<std::string>{"Mute Audio"});

    // With nothing waiting, probes read the call again.
    EXPECT_EQ(poll({zoomPID}), std::vector<Outcome>{Outcome::call(zoomCallAt(zoomPID))});
}

TEST_F(MeetingDetectorTest, APressThatDoesNotAnswerFailsAfterThePressLimit) {
    EXPECT_EQ(detector->pressLimit(), 1.0) << "twice the probe limit";
    gates[zoomPID].close();
    auto pressed = startPress(zoomPID, MeetingCommand::leave);
    ASSERT_TRUE(gates[zoomPID].waitUntilHeld());
    // With the 1.0 s press limit, 0.99 s leaves the press open and 1.0 s fails it.
    loop.advance(0.99);
    EXPECT_FALSE(pressed->has_value());
    loop.advance(0.01);
    EXPECT_EQ(*pressed, PressResult::failed);
    // Lets the held thread return before teardown.
    gates[zoomPID].open();
}

TEST(MeetingDetectorSettings, TheStandardDetectorWaitsLongerForPressesThanForProbes) {
    ManualLoop loop;
    auto desktop = SimDesktop::demo();
    // Built from the simulated desktop's accessibility and its own pid, with no tab source.
    MeetingDetector standard(std::make_shared<SimAccessibility>(desktop), desktop->ownPid(),
                             nullptr, loop);
    EXPECT_EQ(standard.limit(), 0.5);
    EXPECT_EQ(standard.pressLimit(), 1.0);
    EXPECT_EQ(standard.browserLimit(), 0.5);
    EXPECT_EQ(standard.chromeWait(), 1.0);
    // An explicit press limit of 3.0 s is used as given; the clock lambda always reads 0.
    MeetingDetector slow(AXNodeSource(), loop, 0.8, 3.0, 0.5, nullptr, 1.0, [] { return 0.0; });
    EXPECT_EQ(slow.pressLimit(), 3.0);
}

}  // namespace
}  // namespace vz
