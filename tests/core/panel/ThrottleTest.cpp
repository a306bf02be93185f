#include "core/panel/Throttle.hpp"

#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"

namespace vz {
namespace {

using Decision = Throttle::Decision;

TEST(Throttle, LeadingRunThenOneTrailingRunForABurst) {
    Throttle throttle(0.25);
    EXPECT_EQ(throttle.request(-1e9), Decision::now);  // a new throttle runs at once, always
    throttle = Throttle(0.25);
    EXPECT_EQ(throttle.request(10), Decision::now);
    EXPECT_EQ(throttle.lastRun, 10);

    // A burst inside the interval: one trailing run at the interval's end, then nothing more.
    EXPECT_EQ(throttle.request(10.05), Decision::at(10.25));
    EXPECT_EQ(throttle.scheduled, 10.25);
    EXPECT_EQ(throttle.request(10.1), Decision::alreadyScheduled);
    EXPECT_EQ(throttle.request(10.3), Decision::alreadyScheduled);
    EXPECT_EQ(throttle.scheduled, 10.25);
    EXPECT_EQ(throttle.lastRun, 10);

    throttle.didRun(10.26);
    EXPECT_EQ(throttle.scheduled, std::nullopt);
    EXPECT_EQ(throttle.request(10.5), Decision::at(10.51));
    throttle.didRun(10.51);
    EXPECT_EQ(throttle.request(10.76), Decision::now);
}

TEST(Throttle, IntervalBoundaryIsInclusive) {
    Throttle throttle(0.5);
    throttle.request(4);
    Throttle early = throttle;
    EXPECT_EQ(throttle.request(4.5), Decision::now);
    EXPECT_EQ(early.request(4.499), Decision::at(4.5));
}

TEST(Throttle, RequestBeforeTheLastRunWaitsForTheInterval) {
    Throttle throttle(0.25);
    throttle.request(100);
    EXPECT_EQ(throttle.request(50), Decision::at(100.25));
}

TEST(Throttle, ResetRunsTheNextRequestAtOnce) {
    Throttle throttle(1);
    throttle.request(0);
    throttle.request(0.2);
    throttle.reset();
    EXPECT_EQ(throttle, Throttle(1));
    EXPECT_EQ(throttle.request(0.3), Decision::now);
}

TEST(Throttle, HertzAndPresets) {
    EXPECT_EQ(Throttle::hertz(0).interval, 1000);
    EXPECT_EQ(Throttle::hertz(-5).interval, 1000);
    EXPECT_EQ(Throttle::hertz(30).interval, 1.0 / 30);
    EXPECT_EQ(Throttle::volumeWrites().interval, 1.0 / 30);
    EXPECT_EQ(Throttle::scrubPreview().interval, 0.1);
    EXPECT_EQ(Throttle::recheck().interval, 0.25);
    // Every owner has its own state.
    Throttle mine = Throttle::recheck();
    mine.request(5);
    EXPECT_EQ(Throttle::recheck(), Throttle(0.25));
    EXPECT_NE(Decision::at(1), Decision::at(2));
    EXPECT_NE(Decision::now, Decision::alreadyScheduled);
}

// On the monotonic clock a wall clock set back an hour does not stall the gate.
TEST(Throttle, WallClockSetBackDoesNotStallIt) {
    ManualLoop loop;
    Throttle onWallClock = Throttle::recheck();
    Throttle throttle = Throttle::recheck();
    onWallClock.request(loop.now().secondsSince1970);
    throttle.request(loop.monotonic());

    loop.setWallClock(loop.now() - 3600);
    loop.advance(0.25);

    // Fed wall-clock seconds, the next run would wait an hour.
    const auto stalled = onWallClock.request(loop.now().secondsSince1970);
    ASSERT_EQ(stalled.kind, Decision::Kind::at);
    EXPECT_GT(stalled.time - loop.now().secondsSince1970, 3599);
    EXPECT_EQ(throttle.request(loop.monotonic()), Decision::now);
}

}  // namespace
}  // namespace vz
