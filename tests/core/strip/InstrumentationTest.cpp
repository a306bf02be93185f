/*
 * Tests the performance instrumentation. PerfStats holds pure arithmetic on samples, and
 * PerfRecorder keeps named samples only while enabled and reports them as JSON. PerfTestConfig
 * supplies mock press latencies, and PerfSignpost emits marks to an installed log.
 * MainThreadWatchdog pings the main loop from its own thread and records long stalls. The watchdog
 * tests replace its clock and sleep and pace both threads with a ManualLoop and semaphores, so
 * each ping runs one at a time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <semaphore>
#include <string>

#include "core/base/Json.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/strip/MainThreadWatchdog.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfSignpost.hpp"
#include "core/strip/PerfStats.hpp"
#include "core/strip/PerfTestConfig.hpp"
#include "platform/sim/SimSignposts.hpp"

namespace vz {
namespace {

// Nearest rank takes the value at rank ceil(p/100 × n) of the sorted list, with at least rank 1.
// For 95 of 1…20 the rank is 19, giving 19; for 50 of {3, 1, 2} the rank is 2 of {1, 2, 3}, giving
// 2. An empty list has no percentile.
TEST(PerfStats, PercentilesTakeTheNearestRank) {
    struct Case {
        std::vector<double> values;
        double p;
        std::optional<double> expected;
    };
    std::vector<double> oneToTwenty;
    for (int i = 1; i <= 20; ++i) {
        oneToTwenty.push_back(i);
    }
    const std::vector<Case> cases = {
        {{5}, 0, 5},           {{5}, 50, 5},       {{5}, 100, 5},          {oneToTwenty, 95, 19},
        {oneToTwenty, 50, 10}, {{3, 1, 2}, 50, 2}, {{}, 50, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PerfStats::percentile(c.values, c.p), c.expected) << c.p;
    }
    // For {10, 30, 20}: the median is 20, the 95th rank is ceil(2.85) = 3, giving 30, the max is
    // 30 and the count is 3.
    EXPECT_EQ(PerfStats::summary({10, 30, 20}), (PerfSummary{20, 30, 30, 3}));
    EXPECT_EQ(PerfStats::summary({}), std::nullopt);
}

TEST(PerfStats, IntervalsDroppedFramesAndRates) {
    // Timestamps in seconds turn into gaps in milliseconds: 1.016 − 1.0 gives 16, and 1.050 −
    // 1.016 gives 34.
    auto gaps = PerfStats::intervals({1.0, 1.016, 1.050});
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_NEAR(gaps[0], 16, 1e-9);
    EXPECT_NEAR(gaps[1], 34, 1e-9);
    EXPECT_TRUE(PerfStats::intervals({1.0}).empty());

    // Gaps of 1, 2 and 3 frames drop 0, 1 and 2 frames, which totals 3. A frame length of 0 counts
    // none, and a 2.6-frame gap counts 2.
    EXPECT_EQ(PerfStats::droppedFrames({16.7, 33.4, 50.1}, 16.7), 3);
    EXPECT_EQ(PerfStats::droppedFrames({16.7, 33.4, 50.1}, 0), 0);
    EXPECT_EQ(PerfStats::droppedFrames({2.6 * 10}, 10), 2);

    // Two intervals over one second give a rate of 2 per second. A zero span or a single stamp
    // gives no rate.
    EXPECT_EQ(PerfStats::ratePerSecond({0, 0.5, 1.0}), 2.0);
    EXPECT_EQ(PerfStats::ratePerSecond({1, 1}), std::nullopt);
    EXPECT_EQ(PerfStats::ratePerSecond({1}), std::nullopt);
}

TEST(PerfRecorder, KeepsSamplesOnlyWhileEnabled) {
    PerfRecorder recorder;
    // While disabled, record keeps nothing.
    recorder.record("menu.scan_ms", 4);
    EXPECT_TRUE(recorder.values("menu.scan_ms").empty());
    EXPECT_TRUE(recorder.summaries().empty());

    recorder.setEnabled(true);
    recorder.record("menu.scan_ms", 4);
    recorder.record("menu.scan_ms", 6);
    recorder.record("press.ax", 1);
    EXPECT_EQ(recorder.values("menu.scan_ms"), (std::vector<double>{4, 6}));
    EXPECT_EQ(recorder.summaries().size(), 2u);

    // reset clears the samples but keeps the recorder enabled.
    recorder.reset();
    EXPECT_TRUE(recorder.values("menu.scan_ms").empty());
    EXPECT_TRUE(recorder.isEnabled());
    // The time since a perfNow reading taken just before can only be non-negative.
    recorder.recordSince("since", perfNow());
    ASSERT_EQ(recorder.values("since").size(), 1u);
    EXPECT_GE(recorder.values("since")[0], 0);
}

TEST(PerfRecorder, ReportIsSortedJsonAndRefusesValuesJsonCannotHold) {
    // Both the outer names and each summary's fields come out in sorted key order, so the report
    // is stable from one run to the next.
    auto data =
        PerfRecorder::json({{"b", PerfSummary{2, 3, 4, 5}}, {"a", PerfSummary{1, 1, 1, 1}}});
    ASSERT_TRUE(data.has_value());
    const std::string text = stringFromData(*data);
    EXPECT_LT(text.find("\"a\""), text.find("\"b\""));
    EXPECT_LT(text.find("\"max\""), text.find("\"n\""));
    EXPECT_LT(text.find("\"p50\""), text.find("\"p95\""));
    auto parsed = Json::parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(PerfSummary::fromJson((*parsed)["b"]), (PerfSummary{2, 3, 4, 5}));
    // A summary without its `n` field does not parse.
    EXPECT_EQ(PerfSummary::fromJson(nlohmann::json{{"p50", 1}, {"p95", 1}, {"max", 1}}),
              std::nullopt);

    // NaN has no JSON form, so the whole report is refused rather than written in part.
    auto bad = PerfRecorder::json({{"x", PerfSummary{std::nan(""), 1, 1, 1}}});
    EXPECT_FALSE(bad.has_value());
}

TEST(PerfTestConfig, MockPressLatencyCyclesThroughTenValues) {
    // The index wraps every ten values, so index 10 gives the same value as 0, and -3 gives the
    // same as 3.
    EXPECT_DOUBLE_EQ(PerfTestConfig::mockPressLatency(0), 0.04);
    EXPECT_DOUBLE_EQ(PerfTestConfig::mockPressLatency(1), 0.12);
    EXPECT_DOUBLE_EQ(PerfTestConfig::mockPressLatency(3), 0.095);
    EXPECT_DOUBLE_EQ(PerfTestConfig::mockPressLatency(-3), 0.095);
    EXPECT_DOUBLE_EQ(PerfTestConfig::mockPressLatency(10), 0.04);
}

TEST(PerfSignpost, EmitsOnlyToAnEnabledLog) {
    // With no log installed, begin gives id 0 and end does nothing.
    auto state = PerfSignpost::begin("menu.scan");
    PerfSignpost::end("menu.scan", state);
    EXPECT_EQ(state.id, 0u);

    SimSignposts log;
    PerfSignpost::install(&log);
    auto open = PerfSignpost::begin("press.ax");
    PerfSignpost::event("tick");
    PerfSignpost::end("press.ax", open);
    // Once the log is disabled, the next begin and end leave no mark.
    log.setEnabled(false);
    PerfSignpost::end("press.ax", PerfSignpost::begin("press.ax"));
    // Uninstalling keeps later tests from writing to this log after it is gone.
    PerfSignpost::install(nullptr);

    using Kind = SimSignposts::Mark::Kind;
    EXPECT_EQ(log.marks(), (std::vector<SimSignposts::Mark>{{Kind::begin, "press.ax", open.id},
                                                            {Kind::event, "tick", 0},
                                                            {Kind::end, "press.ax", open.id}}));
}

TEST(MainThreadWatchdog, RecordsStallsLongerThanTheThresholdUnderItsPhase) {
    ManualLoop loop;
    PerfRecorder recorder(true);
    // The clock readings of two pings: one answered in 10 ms, one in 40 ms.
    const std::vector<double> readings = {0.0, 0.010, 1.0, 1.040};
    // `next` counts clock readings. Readings past the fourth repeat the last one, so extra reads
    // stay in range.
    std::atomic<std::size_t> next = 0;
    // The thread waits in its first pause until the test has seen it there, so that each wait
    // for a post runs exactly one ping, however fast either thread is.
    std::binary_semaphore firstTurnDone(0), secondPingMayGo(0), secondTurnDone(0);
    std::atomic<int> turns = 0;
    // Set only after construction, because the sleep lambda is captured before the watchdog
    // exists; the second pause calls stop() through it.
    MainThreadWatchdog* self = nullptr;
    MainThreadWatchdog watchdog(
        recorder, loop, 0.001,
        {.now = [&] { return readings[std::min(next++, readings.size() - 1)]; },
         .sleep =
             [&](double) {
                 if (++turns == 1) {
                     firstTurnDone.release();
                     secondPingMayGo.acquire();
                 } else {
                     self->stop();
                     secondTurnDone.release();
                 }
             }});
    self = &watchdog;
    watchdog.setPhase("press");
    watchdog.start();
    // Each wait runs one posted ping. The first ping takes 10 ms and is not recorded; the second
    // takes 40 ms and is.
    ASSERT_TRUE(loop.waitForPosted());
    firstTurnDone.acquire();
    secondPingMayGo.release();
    ASSERT_TRUE(loop.waitForPosted());
    secondTurnDone.acquire();

    ASSERT_EQ(recorder.values("main.stall_ms").size(), 1u);
    EXPECT_NEAR(recorder.values("main.stall_ms")[0], 40, 1e-6);
    // A stall is also recorded under the key suffixed with the current phase.
    EXPECT_EQ(recorder.values("main.stall_ms.press"), recorder.values("main.stall_ms"));
    EXPECT_FALSE(watchdog.isRunning());
}

// The watchdog's thread ends with its owner, even while its ping waits for a loop that never runs
// it, so that nothing is posted or recorded once the owner is gone.
TEST(MainThreadWatchdog, ItsThreadEndsWithIt) {
    ManualLoop loop;
    PerfRecorder recorder(true);
    // Counts the threads whose comm equals the name cut to 15 characters. The name is cut because
    // Linux keeps at most 15 in a thread's comm, and the count is read from /proc/self/task.
    const auto threadsNamed = [] {
        const std::string name = std::string(MainThreadWatchdog::threadName).substr(0, 15);
        int count = 0;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream comm(task.path() / "comm");
            std::string line;
            std::getline(comm, line);
            count += line == name ? 1 : 0;
        }
        return count;
    };
    const int before = threadsNamed();
    {
        MainThreadWatchdog watchdog(recorder, loop, 0.001);
        watchdog.start();
        ASSERT_TRUE(loop.waitForPosted());
        EXPECT_EQ(threadsNamed(), before + 1);
    }
    // Leaving the scope must join the thread even though its ping is still waiting on the loop.
    EXPECT_EQ(threadsNamed(), before);
    // Running the ping left in the loop after the watchdog is gone must record nothing.
    loop.runPending();
    EXPECT_TRUE(recorder.values("main.stall_ms").empty());
}

}  // namespace
}  // namespace vz
