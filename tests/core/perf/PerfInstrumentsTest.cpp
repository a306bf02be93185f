// The frame clock and the drop trace over a fake clock and a fake display link.
#include <gtest/gtest.h>

#include "core/perf/DropTrace.hpp"
#include "core/perf/FrameClock.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripInteractionHooks.hpp"

namespace vz {
namespace {

// Writes start and pause into a bool owned by the fixture, so tests can see when the clock runs or
// parks the link. The bool must outlive the link, which the fixture's detach in its destructor
// arranges.
struct FakeLink final : FrameClock::Link {
    bool* running;
    explicit FakeLink(bool* r) : running(r) {}
    void start() override { *running = true; }
    void pause() override { *running = false; }
};

// The clock reads time from `now`, so a mark without an event time starts at 100. installHooks
// routes StripInteractionHooks to this clock, and the destructor detaches it before the members it
// points at go away.
struct FrameClockTest : ::testing::Test {
    PerfRecorder recorder{true};
    double now = 100;
    FrameClock clock{recorder, [this] { return now; }};
    bool linkRunning = false;

    FrameClockTest() { clock.installHooks(); }
    ~FrameClockTest() override { clock.detach(); }
};

TEST_F(FrameClockTest, EnteringAndPressingAreTimedToTheNextFrameButTheirEndsAreNot) {
    clock.attach(std::make_unique<FakeLink>(&linkRunning));
    EXPECT_FALSE(linkRunning) << "the link waits for a mark";
    // Only a change to true opens a mark, so the two false calls leave nothing pending and the
    // link paused.
    std::optional<double> eventTime = 99.990;
    clock.currentEventTime = [&] { return eventTime; };

    StripInteractionHooks::hoverChanged(false);
    StripInteractionHooks::pressedChanged(false);
    EXPECT_TRUE(clock.pending().empty());
    EXPECT_FALSE(linkRunning);

    StripInteractionHooks::hoverChanged(true);
    // Hover starts at the event time 99.990 and press starts at now = 100. The frame at 100.016
    // closes both: 26 ms and 16 ms.
    eventTime.reset();
    StripInteractionHooks::pressedChanged(true);
    EXPECT_TRUE(linkRunning);
    clock.frame(100.016);
    EXPECT_FALSE(linkRunning) << "no frames while nothing waits";
    ASSERT_EQ(recorder.values("hover.enter_to_frame_ms").size(), 1u);
    EXPECT_NEAR(recorder.values("hover.enter_to_frame_ms")[0], 26, 1e-9);
    ASSERT_EQ(recorder.values("press.down_to_visual_ms").size(), 1u);
    EXPECT_NEAR(recorder.values("press.down_to_visual_ms")[0], 16, 1e-9)
        << "without an event the mark starts now; one frame closes both marks";
    EXPECT_TRUE(clock.pending().empty());
}

TEST_F(FrameClockTest, AnEventTimeHandedInIsUsedOnce) {
    clock.attach(std::make_unique<FakeLink>(&linkRunning));
    // nextEventTime is taken by the first mark only, so press gets 100 - 99.5 = 500 ms. It is then
    // cleared, and hover falls back to currentEventTime: 100 - 99 = 1000 ms.
    clock.currentEventTime = [] { return std::optional<double>(99.0); };
    clock.nextEventTime = 99.5;
    StripInteractionHooks::pressedChanged(true);
    StripInteractionHooks::hoverChanged(true);
    clock.frame(100);
    EXPECT_NEAR(recorder.values("press.down_to_visual_ms").at(0), 500, 1e-9);
    EXPECT_NEAR(recorder.values("hover.enter_to_frame_ms").at(0), 1000, 1e-9);
    EXPECT_FALSE(clock.nextEventTime);
}

TEST_F(FrameClockTest, WithoutALinkMarksWaitAndASecondLinkIsRefused) {
    // Without a link, a mark stays pending and nothing is recorded. It is kept until a link is
    // attached and a frame arrives.
    StripInteractionHooks::hoverChanged(true);
    EXPECT_EQ(clock.pending().size(), 1u);
    EXPECT_TRUE(recorder.values("hover.enter_to_frame_ms").empty());

    clock.attach(std::make_unique<FakeLink>(&linkRunning));
    EXPECT_FALSE(linkRunning) << "attaching leaves the link paused";
    bool other = false;
    // The second attach is refused: the next mark starts only the first link.
    clock.attach(std::make_unique<FakeLink>(&other));
    StripInteractionHooks::pressedChanged(true);
    EXPECT_TRUE(linkRunning);
    EXPECT_FALSE(other);
    clock.frame(101);
    EXPECT_EQ(recorder.values("hover.enter_to_frame_ms").size(), 1u);
}

TEST_F(FrameClockTest, HooksOfAClockThatWentAwayDoNothing) {
    {
        // Installing a second clock takes the hooks from the fixture's clock. Once that clock is
        // destroyed, the hooks reach no clock at all.
        FrameClock gone(recorder, [] { return 0.0; });
        gone.installHooks();
    }
    StripInteractionHooks::hoverChanged(true);
    StripInteractionHooks::pressedChanged(true);
    EXPECT_TRUE(clock.pending().empty());
}

// The watch function gets the activity handler and returns a token whose deleter decrements
// `watching`. So `watches` counts watches begun, and `watching` counts those whose token is still
// alive.
struct DropTraceTest : ::testing::Test {
    PerfRecorder recorder{true};
    double now = 10;
    DropTrace trace{recorder, [this] { return now; }};
    int watches = 0;
    int watching = 0;
    std::function<void(DropTrace::Activity)> handler;

    DropTraceTest() {
        trace.setWatch([this](std::function<void(DropTrace::Activity)> h) {
            ++watches;
            ++watching;
            handler = std::move(h);
            return std::shared_ptr<void>(new int(0), [this](int* p) {
                --watching;
                delete p;
            });
        });
    }

    // One turn of the loop that lasts `ms`, with steps reported during it.
    void turn(double ms, const std::vector<std::pair<std::string, double>>& steps = {}) {
        // A turn runs from afterWaiting to beforeWaiting, and the steps reported between them
        // belong to it.
        handler(DropTrace::Activity::afterWaiting);
        for (const auto& [name, stepMs] : steps) {
            trace.step(name, stepMs);
        }
        now += ms / 1000;
        handler(DropTrace::Activity::beforeWaiting);
    }
};

// A step counts only while tracing is on. A second start reuses the running watch, and stop drops
// its token.
TEST_F(DropTraceTest, StepsCountOnlyWhileOnAndOneWatchServesTwoStarts) {
    trace.step("commit", 3);
    trace.start();
    trace.start();
    EXPECT_EQ(watches, 1);
    EXPECT_TRUE(recorder.values("reorder.drop.commit_ms").empty());
    trace.stop();
    EXPECT_EQ(watching, 0) << "stopping ends the watch";
    trace.step("commit", 3);
    EXPECT_TRUE(recorder.values("reorder.drop.commit_ms").empty());
}

TEST_F(DropTraceTest, TurnsAreTracedWhenLongOrNamed) {
    trace.start();
    // A beforeWaiting with no turn begun is ignored. An 8 ms turn with no steps is not recorded,
    // but a 12 ms one is.
    handler(DropTrace::Activity::beforeWaiting);  // no turn began in the watch
    turn(8.0);
    EXPECT_TRUE(recorder.values("reorder.drop.turn_ms").empty());
    EXPECT_TRUE(trace.lines().empty());

    turn(3, {{"commit", 1.25}});
    ASSERT_EQ(recorder.values("reorder.drop.turn_ms").size(), 1u);
    EXPECT_NEAR(recorder.values("reorder.drop.turn_ms")[0], 3, 1e-6);
    EXPECT_EQ(recorder.values("reorder.drop.commit_ms"), std::vector<double>{1.25});
    EXPECT_TRUE(recorder.values("reorder.drop.long_turn_ms").empty());

    // The unnamed part is the turn minus its steps: 20 - 5 - 2.5 = 12.5, and 3 - 1.25 = 1.75.
    // Lines print one decimal. Only the 20 and 12 ms turns count as long.
    turn(20, {{"unhide", 5}, {"set_frame", 2.5}});
    turn(12);
    EXPECT_EQ(recorder.values("reorder.drop.long_turn_ms").size(), 2u);
    EXPECT_NEAR(recorder.values("reorder.drop.long_turn_unnamed_ms").at(0), 12.5, 1e-6);
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "turn 3.0 ms (unnamed 1.8): commit 1.2",
                                 "turn 20.0 ms (unnamed 12.5): unhide 5.0, set_frame 2.5",
                                 "turn 12.0 ms (unnamed 12.0): ",
                             }));
    trace.stop();
    EXPECT_EQ(trace.lines().size(), 3u) << "the lines stay for the report";
}

}  // namespace
}  // namespace vz
