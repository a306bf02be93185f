/*
 * ManualLoop is a loop the test drives by hand. advance moves both clocks forward and fires due
 * timers, runPending runs posted tasks, and waitForPosted waits for tasks posted from other
 * threads. A Timer handle stops its timer when cancelled or destroyed.
 */
#include "core/base/ManualLoop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace vz {
namespace {

TEST(ManualLoop, TimersFireInTimeOrderThenSchedulingOrder) {
    ManualLoop loop;
    std::string order;
    auto c = loop.schedule(0.3, [&] { order += "c"; });
    auto a = loop.schedule(0.1, [&] { order += "a"; });
    auto b1 = loop.schedule(0.2, [&] { order += "b"; });
    auto b2 = loop.schedule(0.2, [&] { order += "B"; });
    // By 0.15 only the timer due at 0.1 has fired.
    loop.advance(0.15);
    EXPECT_EQ(order, "a");
    loop.advance(1.0);
    // The two timers due at 0.2 fire in the order they were scheduled.
    EXPECT_EQ(order, "abBc");
    EXPECT_FALSE(a.isActive());
    EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST(ManualLoop, CancelledAndDroppedTimersNeverFire) {
    ManualLoop loop;
    int fired = 0;
    auto cancelled = loop.schedule(0.1, [&] { ++fired; });
    cancelled.cancel();
    {
        // The handle is destroyed at the closing brace, which stops its timer.
        auto dropped = loop.schedule(0.1, [&] { ++fired; });
    }
    auto repeating = loop.scheduleRepeating(0.1, [&] { ++fired; });
    loop.advance(0.35);
    // The repeating timer fires at 0.1, 0.2 and 0.3, three times within 0.35, and the other two
    // never fire.
    EXPECT_EQ(fired, 3);
    repeating.cancel();
    loop.advance(1.0);
    EXPECT_EQ(fired, 3);
}

TEST(ManualLoop, ATimerMayCancelAnotherDueAtTheSameTime) {
    ManualLoop loop;
    int fired = 0;
    Timer second;
    // first was scheduled first, so at the shared due time it runs first and cancels second before
    // its turn.
    auto first = loop.schedule(0.1, [&] { second.cancel(); });
    second = loop.schedule(0.1, [&] { ++fired; });
    loop.advance(0.1);
    EXPECT_EQ(fired, 0);
}

TEST(ManualLoop, ClockMovesWithTimersAndDetachedTimersStillFire) {
    // The arguments are the starting wall clock, 1000 s since 1970, and the starting monotonic
    // time, 50.
    ManualLoop loop(Date{1000.0}, 50.0);
    double seenAt = 0;
    loop.after(2.0, [&] { seenAt = loop.monotonic(); });
    loop.advance(5.0);
    // The timer saw 50 + 2, so the clock is set to each timer's due time while it runs.
    EXPECT_DOUBLE_EQ(seenAt, 52.0);
    EXPECT_DOUBLE_EQ(loop.monotonic(), 55.0);
    EXPECT_DOUBLE_EQ(loop.now().secondsSince1970, 1005.0);
    loop.setWallClock(Date{10.0});  // the user sets the clock back
    // Setting the wall clock leaves the monotonic clock alone, and the wall clock goes on from the
    // new value, 10 + 1.
    EXPECT_DOUBLE_EQ(loop.monotonic(), 55.0);
    loop.advance(1.0);
    EXPECT_DOUBLE_EQ(loop.now().secondsSince1970, 11.0);
}

TEST(ManualLoop, PostedTasksRunInOrderIncludingTheOnesTheyPost) {
    ManualLoop loop;
    std::string order;
    loop.post([&] {
        order += "1";
        loop.post([&] { order += "3"; });
    });
    loop.post([&] { order += "2"; });
    EXPECT_EQ(order, "");
    loop.runPending();
    // A task posted while running is queued behind "2", and runPending runs it in the same call.
    EXPECT_EQ(order, "123");
}

TEST(ManualLoop, TaskPostedFromAnotherThreadRunsOnTheMainThread) {
    ManualLoop loop;
    bool onMain = false;
    std::thread worker([&] { loop.post([&] { onMain = loop.isMainThread(); }); });
    // Blocks until the worker has posted, then runs the task on this thread, which is the loop's
    // main thread.
    ASSERT_TRUE(loop.waitForPosted());
    worker.join();
    EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace vz
