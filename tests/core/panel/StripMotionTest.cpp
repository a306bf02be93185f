/*
 * Checks the strip's show and hide plans, the eased progress curve, the slide frame and the layer
 * animations built on them, and the press, hover and row motion values, each with the boolean
 * argument false and true. The plans feed the layer animations: a closing's state at t = 0.5 is
 * its start moved by progress(0.5, false), and an opening's opacity follows progress with true.
 */
#include <gtest/gtest.h>

#include "core/design/DesignTokens.hpp"
#include "core/design/StripMotion.hpp"
#include "core/panel/InteractionMotion.hpp"
#include "core/panel/StripLayerAnimation.hpp"

namespace vz {
namespace {

using Plan = StripMotion::Plan;
using Anim = StripLayerAnimation;

TEST(StripMotion, PlansAndProgress) {
    // With false a plan holds 0.22 or 0.13 and an offset of 6 or 4; with true both shrink to 0.1
    // and 0. The third value is true for show and false for hide.
    EXPECT_EQ(StripMotion::show(false), (Plan{0.22, 6, true}));
    EXPECT_EQ(StripMotion::show(true), (Plan{0.1, 0, true}));
    EXPECT_EQ(StripMotion::hide(false), (Plan{0.13, 4, false}));
    EXPECT_EQ(StripMotion::hide(true), (Plan{0.1, 0, false}));
    EXPECT_EQ(DesignTokens::Motion::open(false), StripMotion::show(false));

    // Progress clamps its input to 0...1, so -0.5 gives 0 and 1.7 gives 1. With false, 0.5 maps to
    // 0.125, which is 0.5 cubed.
    EXPECT_EQ(StripMotion::progress(-0.5, false), 0);
    EXPECT_EQ(StripMotion::progress(0.5, false), 0.125);
    EXPECT_EQ(StripMotion::progress(1.7, true), 1);
    EXPECT_EQ(StripMotion::progress(1, true), 1);
    EXPECT_NEAR(StripMotion::progress(0, true), 0, 1e-9);
    EXPECT_GT(StripMotion::progress(0.5, true), 0.9);  // decelerating: most of the way at half
}

TEST(StripMotion, SlideFrame) {
    // The strip is centred on the anchor and raised by the offset: x = 100 + (400 - 300) / 2 =
    // 150, and y = 500 + (40 - 64) / 2 - 6 = 482.
    EXPECT_EQ(StripMotion::slideFrame(Rect{100, 500, 400, 40}, Size{300, 64}, 6),
              (Rect{150, 482, 300, 64}));
}

TEST(StripLayerAnimation, OpeningAndClosing) {
    // The sign of the slide offset depends on the position: +6 for top, -6 for bottom. The offset
    // is 0 when the first argument is true.
    EXPECT_EQ(Anim::opening(false, StripPosition::top), (Anim{0.22, {0, 1}, {6, 0}, true}));
    EXPECT_EQ(Anim::opening(false, StripPosition::bottom), (Anim{0.22, {0, 1}, {-6, 0}, true}));
    EXPECT_EQ(Anim::opening(true, StripPosition::bottom), (Anim{0.1, {0, 1}, {0, 0}, true}));
    // A closing starts from the opacity and offset it is given and moves 4 further: top goes 3 to
    // 7, bottom goes 3 to -1. With true the offset stays at 3.
    EXPECT_EQ(Anim::closing(false, 0.5f, 3, StripPosition::top),
              (Anim{0.13, {0.5f, 0}, {3, 7}, false}));
    EXPECT_EQ(Anim::closing(false, 0.5f, 3, StripPosition::bottom),
              (Anim{0.13, {0.5f, 0}, {3, -1}, false}));
    EXPECT_EQ(Anim::closing(true, 1, 3, StripPosition::top), (Anim{0.1, {1, 0}, {3, 3}, false}));

    for (bool reduce : {false, true}) {
        for (auto position : StripPosition::allCases()) {
            EXPECT_TRUE(Anim::opening(reduce, position).leavesVisible());
            EXPECT_FALSE(Anim::closing(reduce, 1, 0, position).leavesVisible());
        }
    }
}

TEST(StripLayerAnimation, StateAlongTheCurve) {
    // The state clamps t: -1 gives the start and 2 gives the end. At 0.5 the value 0.125 from
    // progress(0.5, false) gives opacity 1 - 0.125 = 0.875 and offset 4 × 0.125 = 0.5.
    const Anim closing = Anim::closing(false, 1, 0, StripPosition::top);
    EXPECT_EQ(closing.state(-1), (Anim::State{1, 0}));
    EXPECT_EQ(closing.state(2), closing.endState());
    EXPECT_EQ(closing.state(0.5), (Anim::State{0.875f, 0.5}));

    const Anim opening = Anim::opening(false, StripPosition::top);
    EXPECT_EQ(opening.state(1), (Anim::State{1, 0}));
    const auto half = opening.state(0.5);
    EXPECT_FLOAT_EQ(half.opacity, static_cast<float>(StripMotion::progress(0.5, true)));
}

TEST(InteractionMotion, ReduceMotionForms) {
    // The press shrinks to 0.96 only when the first argument is true and the second is false.
    EXPECT_EQ(InteractionMotion::pressScale(true, false), 0.96);
    EXPECT_EQ(InteractionMotion::pressScale(true, true), 1.0);
    EXPECT_EQ(InteractionMotion::pressScale(false, false), 1.0);
    EXPECT_EQ(InteractionMotion::pressAnimation(false),
              InteractionMotion::PressAnimation::spring({0.25, 0.8}));
    EXPECT_EQ(InteractionMotion::pressAnimation(true),
              InteractionMotion::PressAnimation::fade(0.1));
    EXPECT_EQ(InteractionMotion::rowTransitionScale(false), 0.9);
    EXPECT_EQ(InteractionMotion::rowTransitionScale(true), std::nullopt);
    EXPECT_EQ(InteractionMotion::hoverDuration, 0.1);
    EXPECT_EQ(InteractionMotion::rowChangeDuration, 0.18);
}

}  // namespace
}  // namespace vz
