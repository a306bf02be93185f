/*
 * Tests FrameAnimator, given a ManualLoop as both of its constructor arguments. A run reports
 * eased values frame by frame and ends exactly on 1. Running the same name again drops the earlier
 * motion's completion, and an instant curve finishes inside run. A WeakAnimator empties once its
 * animator is destroyed.
 */
#include "ui/design/FrameAnimator.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/base/ManualLoop.hpp"
#include "ui/design/QtMotion.hpp"

namespace vz {
namespace {

using DesignTokens::Curve;

TEST(FrameAnimator, ACurveEasesEveryFrameAndEndsExactlyOnOne) {
    ManualLoop loop;
    FrameAnimator animator(loop, loop);
    std::vector<double> values;
    int done = 0;
    animator.run(
        "fade", Curve::easeInOut(0.15), [&](double v) { values.push_back(v); }, [&] { ++done; });
    EXPECT_TRUE(values.empty()) << "nothing before the first frame";
    loop.advance(0.075);
    ASSERT_FALSE(values.empty());
    // Assumes one value per frame at 60 frames a second: for example, 4 values give (4/60)/0.15 ≈
    // 0.444 of the curve.
    const double fraction = (values.size() / 60.0) / 0.15;
    EXPECT_NEAR(values.back(), QtMotion::easing(Curve::easeInOut(0.15)).valueForProgress(fraction),
                1e-9);
    // Another 0.1 s brings the total to 0.175 s, past the 0.15 s duration, so the last value must
    // be exactly 1.
    loop.advance(0.1);
    EXPECT_EQ(values.back(), 1.0);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(animator.isIdle());
    EXPECT_TRUE(animator.ticker().isPaused()) << "no frames without a motion";
}

TEST(FrameAnimator, AReplacedMotionNeverCompletesAndAnInstantCurveJumps) {
    ManualLoop loop;
    FrameAnimator animator(loop, loop);
    std::vector<std::string> told;
    animator.run("fade", Curve::easeOut(0.2), {}, [&] { told.push_back("first"); });
    loop.advance(0.05);
    // Same name 0.05 s in: only the second completion may fire.
    animator.run("fade", Curve::easeOut(0.2), {}, [&] { told.push_back("second"); });
    loop.advance(0.3);
    EXPECT_EQ(told, std::vector<std::string>{"second"});

    double last = -1;
    animator.run(
        "fade", Curve::instant(), [&](double v) { last = v; }, [&] { told.push_back("instant"); });
    EXPECT_EQ(last, 1.0) << "at once, before run returns";
    EXPECT_EQ(told.back(), "instant");
}

TEST(FrameAnimator, AViewThatOutlivesItsAnimatorHoldsNothing) {
    ManualLoop loop;
    auto animator = std::make_unique<FrameAnimator>(loop, loop);
    const WeakAnimator held(animator.get());
    EXPECT_EQ(held.get(), animator.get());
    EXPECT_TRUE(held);
    animator.reset();
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_FALSE(held);
    EXPECT_FALSE(WeakAnimator());
}

}  // namespace
}  // namespace vz
