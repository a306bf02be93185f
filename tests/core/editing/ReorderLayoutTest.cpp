/*
 * Checks ReorderLayout. It turns item widths and spacing into left edges and centres, and tracks
 * which slot a lifted or incoming item targets as the pointer moves. From that target it derives
 * the other items' offsets, where the dragged item lands, and the resulting move, insert or
 * remove. Copies made with with() and the span passed at construction bound the target in
 * different ways. The spring constants that ReorderMotion derives are checked at the end.
 */
#include <gtest/gtest.h>

#include "core/editing/ReorderLayout.hpp"
#include "core/editing/ReorderMotion.hpp"

namespace vz {
namespace {

using Widths = std::vector<double>;
using LayoutOutcome = ReorderLayout::Outcome;

const Widths rowWidths = {40, 60, 50};

// With widths 40, 60, 50 and spacing 6, the lefts run 0, 46 (40+6) and 112 (46+60+6), and each
// centre is its left plus half its width. gap() is the lifted width plus spacing, 60+6=66, or
// 80+6=86 for an incoming item. An origin out of range becomes nullopt.
TEST(ReorderLayout, EdgesAndCentres) {
    EXPECT_EQ(ReorderLayout::lefts(rowWidths, 6), (Widths{0, 46, 112}));
    EXPECT_EQ(ReorderLayout::mids(rowWidths, 6), (Widths{20, 76, 137}));
    EXPECT_EQ(ReorderLayout(rowWidths, 6, 3).origin, std::nullopt);
    EXPECT_EQ(ReorderLayout(rowWidths, 6, -1).origin, std::nullopt);
    EXPECT_EQ(ReorderLayout(rowWidths, 6, 1).target, 1);
    EXPECT_EQ(ReorderLayout(rowWidths, 6, 1).gap(), 66);
    EXPECT_EQ(ReorderLayout(rowWidths, 6, std::nullopt, 80).gap(), 86);
}

TEST(ReorderLayout, LiftedItemFollowsThePointerWithHysteresis) {
    ReorderLayout layout(rowWidths, 6, 0);
    struct Step {
        double x;
        int target;
        bool changed;
    };
    // update returns whether the target changed. The target moves right only at 83, then holds at
    // 71 and falls back only at 69, so a pointer hovering near a boundary does not flicker.
    for (const auto& s : {Step{80, 0, false}, Step{83, 1, true}, Step{71, 1, false},
                          Step{69, 0, true}, Step{200, 2, true}}) {
        EXPECT_EQ(layout.update(s.x, true), s.changed) << s.x;
        EXPECT_EQ(layout.target, s.target) << s.x;
    }

    // with() copies the layout with a new target. Lifting item 0 (width 40) to target 1 slides
    // item 1 left by 46. Item 0 then lands at 66, after item 1's 60 plus the spacing, in gap 2,
    // one past the target when moving right.
    const auto right = layout.with(1);
    EXPECT_EQ(right.offsets(), (Widths{0, -46, 0}));
    EXPECT_EQ(right.landingOffset(), 66);
    EXPECT_EQ(right.landingX(), 66);
    EXPECT_EQ(right.insertion(), 2);
    EXPECT_EQ(right.outcome(), LayoutOutcome::move(0, 2));

    // Moving left, the items passed over shift right by the lifted width plus spacing, 50+6=56.
    // The item lands at 0, which is 112 left of where it started.
    const auto left = ReorderLayout(rowWidths, 6, 2).with(0);
    EXPECT_EQ(left.offsets(), (Widths{56, 56, 0}));
    EXPECT_EQ(left.landingOffset(), -112);
    EXPECT_EQ(left.landingX(), 0);
    EXPECT_EQ(left.insertion(), 0);
    EXPECT_EQ(left.outcome(), LayoutOutcome::move(2, 0));

    EXPECT_EQ(ReorderLayout(rowWidths, 6, 1).outcome(), LayoutOutcome::none());
}

TEST(ReorderLayout, PulledOutsideAndBack) {
    // Pulled outside, the target is nullopt and the outcome is removal. The last item has no later
    // items to close up, so every offset stays 0.
    ReorderLayout last(rowWidths, 6, 2);
    EXPECT_TRUE(last.update(0, false));
    EXPECT_EQ(last.target, std::nullopt);
    EXPECT_EQ(last.offsets(), (Widths{0, 0, 0}));
    EXPECT_EQ(last.outcome(), LayoutOutcome::remove(2));
    EXPECT_EQ(last.landingX(), std::nullopt);
    EXPECT_EQ(last.insertion(), std::nullopt);
    EXPECT_FALSE(last.update(0, false));
    // Coming back in on the index it left from still counts as a change.
    EXPECT_TRUE(last.update(137, true));
    EXPECT_EQ(last.target, 2);

    // Pulling out the first item makes the items after it close up by 40+6=46. cancel then
    // restores the target to the origin.
    ReorderLayout first(rowWidths, 6, 0);
    first.update(0, false);
    EXPECT_EQ(first.offsets(), (Widths{0, -46, -46}));
    first.cancel();
    EXPECT_EQ(first.target, 0);
}

TEST(ReorderLayout, IncomingItemOpensAGap) {
    // With no origin and an incoming width of 80, lastTarget is 3, the gap after all items.
    // Landing there is at 112+50+6=168 and nothing moves, while target 0 pushes every item right
    // by 86.
    ReorderLayout end(rowWidths, 6, std::nullopt, 80);
    EXPECT_EQ(end.lastTarget(), 3);
    end.update(200, true);
    EXPECT_EQ(end.target, 3);
    EXPECT_EQ(end.offsets(), (Widths{0, 0, 0}));
    EXPECT_EQ(end.landingX(), 168);
    EXPECT_EQ(end.landingOffset(), 0);
    EXPECT_EQ(end.outcome(), LayoutOutcome::insert(3));
    end.update(10, true);
    EXPECT_EQ(end.target, 0);
    EXPECT_EQ(end.offsets(), (Widths{86, 86, 86}));
    EXPECT_EQ(end.landingX(), 0);

    // An empty row still offers gap 0. Pulling the incoming item outside yields no outcome,
    // because the row has nothing of its own to remove.
    ReorderLayout empty({}, 6, std::nullopt, 80);
    empty.update(50, true);
    EXPECT_EQ(empty.target, 0);
    EXPECT_EQ(empty.landingX(), 0);
    EXPECT_EQ(empty.offsets(), Widths{});
    empty.update(50, false);
    EXPECT_EQ(empty.outcome(), LayoutOutcome::none());
}

TEST(ReorderLayout, SpanHoldsUpdatesButNotExplicitTargets) {
    // The span limits where update may put the target, so 400 stops at 1. with() clamps only to
    // the row's own range 0…2.
    ReorderLayout layout(rowWidths, 6, 0, 0, ClosedRange{0, 1});
    layout.update(400, true);
    EXPECT_EQ(layout.target, 1);
    EXPECT_EQ(layout.with(10).target, 2);
    EXPECT_EQ(layout.with(-4).target, 0);
    EXPECT_EQ(layout.with(std::nullopt).target, std::nullopt);
}

TEST(ReorderLayout, TargetRule) {
    const Widths mids = {20, 76, 137};
    // Without a current target, 80 is past the centre 76 and gives 2. From target 1, the same 80
    // (4 past that centre) is held, while 83 (7 past) moves on. A current target out of range does
    // not get in the way: -100 goes to 0.
    EXPECT_EQ(ReorderLayout::targetFor(80, mids, std::nullopt, 6), 2);
    EXPECT_EQ(ReorderLayout::targetFor(80, mids, 1, 6), 1);
    EXPECT_EQ(ReorderLayout::targetFor(83, mids, 1, 6), 2);
    EXPECT_EQ(ReorderLayout::targetFor(-100, mids, 9, 6), 0);
}

TEST(ReorderMotion, SpringsFromResponseAndDamping) {
    // The numbers fit stiffness = (2π/response)² and damping = 4π·ratio/response, with mass 1. A
    // response of 0 behaves as 0.01, giving (2π/0.01)² ≈ 394784.18 and 4π/0.01 ≈ 1256.64. The
    // standard values fit a response of 0.3 with a ratio of 0.8.
    const auto standard =
        ReorderMotion::spring(ReorderMotion::springResponse, ReorderMotion::springDamping);
    EXPECT_EQ(standard.mass, 1);
    EXPECT_NEAR(standard.stiffness, 438.649, 0.001);
    EXPECT_NEAR(standard.damping, 33.510, 0.001);
    const auto instant = ReorderMotion::spring(0, 1);
    EXPECT_NEAR(instant.stiffness, 394784.176, 0.001);
    EXPECT_NEAR(instant.damping, 1256.637, 0.001);
    EXPECT_EQ(ReorderMotion::removeMargin, 24);
    EXPECT_EQ(ReorderMotion::liftShadowOpacity, 0.28f);
}

}  // namespace
}  // namespace vz
