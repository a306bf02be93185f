// The pure parts of the perf run's script: where it points, what its checks decide, the frame
// bookkeeping of the reorder gestures and the report it turns the samples into.
#include <gtest/gtest.h>

#include "core/perf/HandOverCheck.hpp"
#include "core/perf/PerfReport.hpp"
#include "core/perf/PerfScript.hpp"
#include "core/perf/ReorderFrames.hpp"
#include "core/strip/PerfRecorder.hpp"

namespace vz {
namespace {

using Ids = std::vector<std::string>;

// Buttons are laid out from the origin's x with 6 between them, and disabled ones still take their
// width. The y comes from the origin unchanged.
TEST(PerfScript, PointsAreTheCentresOfTheFirstSixPressableButtons) {
    // Four buttons, the second disabled: three points, the second the third button's centre.
    const std::vector<PerfScript::Key> four{{100, true}, {80, false}, {120, true}, {60, true}};
    // Centres: 30 + 50 = 80. Then 30 + 100 + 6 + 80 + 6 = 222 plus 60 = 282. Then 222 + 120 + 6 =
    // 348 plus 30 = 378.
    EXPECT_EQ(PerfScript::buttonPoints(four, Point{30, 24}, std::nullopt),
              (std::vector<Point>{{80, 24}, {30 + 100 + 6 + 80 + 6 + 60, 24}, {378, 24}}));
    // The cap narrows the wider buttons.
    EXPECT_EQ(PerfScript::buttonPoints({{200, true}, {90, true}}, Point{0, 10}, 112),
              (std::vector<Point>{{56, 10}, {163, 10}}));
    const std::vector<PerfScript::Key> eight(8, PerfScript::Key{52, true});
    EXPECT_EQ(PerfScript::buttonPoints(eight, Point{}, std::nullopt).size(), 6u);
    EXPECT_TRUE(PerfScript::buttonPoints({{52, false}}, Point{}, std::nullopt).empty());
}

TEST(PerfScript, HoverStepsCycleAndDisplaysGiveTheirFrameInterval) {
    // The index cycles through the count: 29 mod 4 = 1.
    EXPECT_EQ(PerfScript::hoverIndex(29, 4), 1u);
    EXPECT_EQ(PerfScript::hoverIndex(0, 1), 0u);
    struct Case {
        std::optional<double> fps;
        double ms;
    };
    // The interval is 1000 / fps ms. Rates of 1.5 and 0 give 1000 ms, and a display with no rate
    // is taken as 60 Hz.
    for (const Case& c : std::vector<Case>{{120, 1000.0 / 120},
                                           {60, 1000.0 / 60},
                                           {1.5, 1000},
                                           {0, 1000},
                                           {std::nullopt, 1000.0 / 60}}) {
        EXPECT_DOUBLE_EQ(PerfScript::frameInterval(c.fps), c.ms) << c.fps.value_or(-1);
    }
}

TEST(PerfScript, GestureChecks) {
    const Ids before{"a", "b", "c", "d"};
    // Committed needs the same ids in a different order. Removed needs a given id that is absent
    // from the new list. Refilled accepts a list back at the old length with a new id, but not a
    // shorter or empty one.
    EXPECT_TRUE(PerfScript::committed(before, {"b", "c", "a", "d"}));
    EXPECT_FALSE(PerfScript::committed(before, before)) << "handed over, order unchanged";
    EXPECT_FALSE(PerfScript::committed(before, {"b", "c", "a"})) << "a button lost";
    EXPECT_FALSE(PerfScript::committed(before, {"b", "c", "a", "d", "e"})) << "one added";
    EXPECT_FALSE(PerfScript::committed(before, {"b", "c", "a", "e"})) << "one swapped";

    EXPECT_TRUE(PerfScript::removed("a", {"b", "c", "d"}));
    EXPECT_FALSE(PerfScript::removed("a", {"b", "a"}));
    EXPECT_FALSE(PerfScript::removed(std::nullopt, {}));

    EXPECT_FALSE(PerfScript::refilled(before, {"b", "c", "d"})) << "a shorter list of the old";
    EXPECT_TRUE(PerfScript::refilled(before, {"b", "c", "d", "e"}));
    EXPECT_FALSE(PerfScript::refilled(before, {}));
}

// The hand-over and the runner's time-out both decide on the main thread, and only the first
// records: a gesture never ends up with two results.
TEST(HandOverCheck, TheFirstOfHandOverAndTimeOutDecidesAlone) {
    PerfRecorder recorder(true);
    const Ids before{"a", "b", "c"};
    {
        // Timing out first records committed = 0. The later hand-over then returns false and
        // records neither its delay nor the row.
        HandOverCheck late(recorder, HandOverCheck::Gesture::move, before, 10.0);
        EXPECT_TRUE(late.timedOut());
        EXPECT_FALSE(late.handedOver({{"b", "c", "a"}, false, true}, 12.5));
    }
    EXPECT_EQ(recorder.values("reorder.committed"), std::vector<double>{0});
    EXPECT_TRUE(recorder.values("reorder.commit_handover_ms").empty());
    EXPECT_TRUE(recorder.values("reorder.handover_row_shown").empty());

    recorder.reset();
    HandOverCheck inTime(recorder, HandOverCheck::Gesture::move, before, 10.0);
    // A hand-over in time records committed = 1 and its delay: (10.25 - 10) × 1000 = 250 ms.
    EXPECT_TRUE(inTime.handedOver({{"b", "c", "a"}, false, true}, 10.25));
    EXPECT_FALSE(inTime.timedOut());
    EXPECT_EQ(recorder.values("reorder.committed"), std::vector<double>{1});
    EXPECT_EQ(recorder.values("reorder.commit_handover_ms"), std::vector<double>{250});
    EXPECT_EQ(recorder.values("reorder.handover_row_shown"), std::vector<double>{1});

    recorder.reset();
    HandOverCheck removal(recorder, HandOverCheck::Gesture::remove, before, 3.0);
    EXPECT_TRUE(removal.timedOut());
    EXPECT_FALSE(removal.handedOver({{"b", "c"}, false, true}, 3.5));
    EXPECT_EQ(recorder.values("reorder.removed"), std::vector<double>{0});
    EXPECT_TRUE(recorder.values("reorder.remove_handover_ms").empty());
}

TEST(HandOverCheck, ARemovalChecksTheRowAndTheToast) {
    PerfRecorder recorder(true);
    // handedOver returns true even when the checks fail: the second one records removed, refilled
    // and committed as 0.
    HandOverCheck refilled(recorder, HandOverCheck::Gesture::remove, {"a", "b", "c"}, 1.0);
    EXPECT_TRUE(refilled.handedOver({{"b", "c", "d"}, false, true}, 1.1));
    HandOverCheck kept(recorder, HandOverCheck::Gesture::remove, {"a", "b"}, 1.0);
    EXPECT_TRUE(kept.handedOver({{"a", "b"}, true, false}, 1.2));
    EXPECT_EQ(recorder.values("reorder.removed"), (std::vector<double>{1, 0}));
    EXPECT_EQ(recorder.values("reorder.remove_refilled"), (std::vector<double>{1, 0}));
    EXPECT_EQ(recorder.values("reorder.remove_committed"), (std::vector<double>{1, 0}));
    EXPECT_EQ(recorder.values("reorder.remove_handover_ms").size(), 2u);
    // With no ids before, removed records 0.
    HandOverCheck empty(recorder, HandOverCheck::Gesture::remove, {}, 1.0);
    EXPECT_TRUE(empty.handedOver({{}, false, false}, 1.0));
    EXPECT_EQ(recorder.values("reorder.removed").back(), 0) << "no button was pulled";
}

TEST(ReorderFrames, IntervalsFollowTheOverlayTheDropAndTheRemoval) {
    PerfRecorder recorder(true);
    ReorderFrames frames(recorder);
    // The three overlay states are used by the names given here.
    const ReorderFrames::Overlay dragging{false, false, true};
    const ReorderFrames::Overlay settling{true, true, true};
    const ReorderFrames::Overlay rest{true, false, false};

    // The first frame only stores its time. An interval is recorded between consecutive overlay
    // frames.
    frames.frame(1.000, dragging);
    EXPECT_TRUE(recorder.values("reorder.frame_interval_ms").empty()) << "the first frame";
    frames.frame(1.016, settling);
    EXPECT_EQ(recorder.values("reorder.frame_interval_ms").size(), 1u);
    frames.frame(1.032, rest);
    frames.frame(1.048, dragging);
    EXPECT_EQ(recorder.values("reorder.frame_interval_ms").size(), 1u)
        << "a frame at rest forgets the frame before";

    frames.dropWatch = true;
    // With dropWatch on, settling then rest gives a drop interval of 2.020 - 2.000 = 20 ms. The
    // next rest frame gives the after-drop interval.
    frames.frame(2.000, settling);
    frames.frame(2.020, rest);
    frames.frame(2.030, rest);
    ASSERT_EQ(recorder.values("reorder.drop_frame_interval_ms").size(), 1u);
    EXPECT_NEAR(recorder.values("reorder.drop_frame_interval_ms")[0], 20, 1e-9);
    EXPECT_EQ(recorder.values("reorder.after_drop_frame_interval_ms").size(), 1u);
    frames.dropWatch = false;
    // A frame after dropWatch is turned off clears both stored frame times.
    frames.frame(2.040, rest);
    EXPECT_FALSE(frames.lastDropFrame);
    EXPECT_FALSE(frames.lastReorderFrame);

    const std::size_t overlayFrames = recorder.values("reorder.frame_interval_ms").size();
    // While removalWatch is on, intervals go to the remove series instead of frame_interval.
    // Before the release they are drag intervals, and after it drop intervals: 3.030 - 3.010 = 20
    // ms. Both land in remove_frame_interval.
    frames.removalWatch = true;
    frames.frame(3.000, dragging);
    frames.frame(3.010, dragging);
    frames.removalReleased = true;
    frames.frame(3.030, settling);
    EXPECT_EQ(recorder.values("reorder.remove_frame_interval_ms").size(), 2u);
    EXPECT_EQ(recorder.values("reorder.remove_drag_frame_interval_ms").size(), 1u);
    ASSERT_EQ(recorder.values("reorder.remove_drop_frame_interval_ms").size(), 1u);
    EXPECT_NEAR(recorder.values("reorder.remove_drop_frame_interval_ms")[0], 20, 1e-9);
    EXPECT_EQ(recorder.values("reorder.frame_interval_ms").size(), overlayFrames)
        << "the removal has its own series";
}

TEST(PerfReport, TimestampsBecomeRatesAndTheStallMembersAreAlwaysThere) {
    PerfRecorder recorder(true);
    recorder.record("hover.enter_to_frame_ms", 12);
    // Timestamp series become rates, and the raw _at series are dropped. Four events from 5.0 to
    // 6.0 give (4 - 1) / 1 s = 3 per second as one sample.
    for (double t : {5.0, 5.25, 5.5, 6.0}) {
        recorder.record("slider.event_at", t);
    }
    recorder.record("slider.write_at", 5.1);
    recorder.record("main.stall_ms.slider", 40);
    const auto report = PerfReport::summaries(recorder);
    EXPECT_EQ(report.count("slider.event_at"), 0u);
    EXPECT_EQ(report.count("slider.write_at"), 0u);
    EXPECT_EQ(report.at("slider.events_per_s"), (PerfSummary{3, 3, 3, 1}));
    EXPECT_EQ(report.count("slider.writes_per_s"), 0u) << "one write has no rate";
    // The main.stall_ms members are reported as zeros even with no samples. Once a value is
    // recorded, the summary holds it.
    EXPECT_EQ(report.at("main.stall_ms"), (PerfSummary{0, 0, 0, 0}));
    EXPECT_EQ(report.at("main.stall_ms.press"), (PerfSummary{0, 0, 0, 0}));
    EXPECT_EQ(report.at("main.stall_ms.slider"), (PerfSummary{40, 40, 40, 1}));
    EXPECT_EQ(report.at("hover.enter_to_frame_ms"), (PerfSummary{12, 12, 12, 1}));

    recorder.record("main.stall_ms", 20);
    EXPECT_EQ(PerfReport::summaries(recorder).at("main.stall_ms"), (PerfSummary{20, 20, 20, 1}));

    EXPECT_EQ(
        PerfReport::dropText({"turn 9.0 ms (unnamed 9.0): ", "turn 3.0 ms (unnamed 1.0): x 2.0"}),
        "turn 9.0 ms (unnamed 9.0): \nturn 3.0 ms (unnamed 1.0): x 2.0");
    EXPECT_EQ(PerfReport::dropText({}), "");
}

}  // namespace
}  // namespace vz
