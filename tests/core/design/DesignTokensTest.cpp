/*
 * Pins the motion, radius, typography and haptic tokens to exact values, so retuning any duration,
 * spring or size shows up as a failing expectation. Curves compare by kind and by every parameter.
 * Each Motion factory is checked with reduce motion off and on. Haptic feedback is checked as a
 * table of events against the pattern expected for pointer drags. A simulated performer records
 * the patterns a Haptic plays, in call order.
 */
#include "core/design/DesignTokens.hpp"

#include <gtest/gtest.h>

#include "platform/sim/SimHapticPerformer.hpp"

namespace vz::DesignTokens {
namespace {

// Equality needs both the curve kind and its parameters to match. easeOut and easeIn with the same
// time differ, and so do springs that differ only in their second parameter. A zero-length linear
// curve is still not equal to instant.
TEST(Curve, ComparesKindAndValuesExactly) {
    EXPECT_NE(Curve::easeOut(0.1), Curve::easeIn(0.1));
    EXPECT_EQ(Curve::spring(0.3, 0.8), Curve::spring(0.3, 0.8));
    EXPECT_NE(Curve::spring(0.3, 0.8), Curve::spring(0.3, 0.7));
    EXPECT_EQ(Curve::instant(), Curve::instant());
    EXPECT_NE(Curve::linear(0), Curve::instant());
}

// duration() reports the time argument for timed curves and the first spring argument for springs,
// so spring(0.3, 0.8) lasts 0.3. Instant has duration 0 and is the curve shown with animates()
// false.
TEST(Curve, DurationIsTheTimeOrTheSpringsResponse) {
    EXPECT_EQ(Curve::instant().duration(), 0);
    EXPECT_FALSE(Curve::instant().animates());
    EXPECT_EQ(Curve::spring(0.3, 0.8).duration(), 0.3);
    EXPECT_EQ(Curve::easeInOut(0.18).duration(), 0.18);
    EXPECT_EQ(Curve::linear(2.5).duration(), 2.5);
}

TEST(Motion, ReduceMotionFadesOrChangesAtOnce) {
    // Plans compare by all three fields. With reduce motion the duration becomes 0.1 and the
    // second field drops to 0 for both open and close, while the third field (true on open, false
    // on close) is kept.
    EXPECT_EQ(Motion::open(false), (StripMotion::Plan{0.22, 6, true}));
    EXPECT_EQ(Motion::close(false), (StripMotion::Plan{0.13, 4, false}));
    EXPECT_EQ(Motion::open(true), (StripMotion::Plan{0.1, 0, true}));
    EXPECT_EQ(Motion::close(true), (StripMotion::Plan{0.1, 0, false}));

    EXPECT_EQ(Motion::stateChange(false), Curve::easeOut(0.1));
    EXPECT_EQ(Motion::stateChange(true), Curve::instant());
    // Lift pairs a curve with a scale; under reduce motion the change is instant and the scale
    // stays at 1.0, so nothing grows.
    EXPECT_EQ(Motion::lift(false), (CurveScale{Curve::spring(0.25, 0.8), 1.05}));
    EXPECT_EQ(Motion::lift(true), (CurveScale{Curve::instant(), 1.0}));
    EXPECT_EQ(Motion::reflow(false), Curve::spring(0.3, 0.8));
    EXPECT_EQ(Motion::reflow(true), Curve::instant());
    // The dropped button still settles, as a fade-length ease.
    EXPECT_EQ(Motion::dropSettle(false), Curve::spring(0.3, 0.8));
    EXPECT_EQ(Motion::dropSettle(true), Curve::easeOut(0.1));
    // Toasts keep the same curve under reduce motion and only lose the rise, which goes from 4 to
    // 0.
    EXPECT_EQ(Motion::toastIn(false), (CurveRise{Curve::easeOut(0.18), 4}));
    EXPECT_EQ(Motion::toastIn(true), (CurveRise{Curve::easeOut(0.18), 0}));
    EXPECT_EQ(Motion::toastOut(false), (CurveRise{Curve::easeIn(0.12), 4}));
    EXPECT_EQ(Motion::toastOut(true), (CurveRise{Curve::easeIn(0.12), 0}));
    EXPECT_EQ(Motion::cheatSheetFade(false), 0.15);
    EXPECT_EQ(Motion::cheatSheetFade(true), 0.1);
    // leaveArmed passes its time argument straight into a linear curve unless reduce motion makes
    // it instant.
    EXPECT_EQ(Motion::leaveArmed(false, 2.5), Curve::linear(2.5));
    EXPECT_EQ(Motion::leaveArmed(true, 2.5), Curve::instant());
    // flash is a fixed constant, not a function of reduce motion.
    EXPECT_EQ(Motion::flash, Curve::easeOut(0.16));
}

TEST(DesignTokens, RingRadiusFollowsTheButton) {
    // The ring radius is derived as the button radius plus the ring inset, which comes to 14 with
    // the current tokens.
    EXPECT_EQ(Radius::ring, Radius::button + Radius::ringInset);
    EXPECT_EQ(Radius::ring, 14);
}

TEST(DesignTokens, TypeStylesCarryAllFourFields) {
    EXPECT_EQ(Typography::stripKeyCap,
              (TypeToken{11, TypeToken::Weight::semibold, true, TypeToken::Design::standard}));
    EXPECT_EQ(Typography::panelShortcut.design, TypeToken::Design::monospaced);
    EXPECT_NE(Typography::panelTitle, Typography::panelRow);  // same size, other weight
}

TEST(Haptic, OnlyPointerDragsFeelTheArranging) {
    using E = Haptic::Event;
    // With a pointer drag (second argument true) each event maps to the optional pattern in this
    // table. With false, every event gives no feedback, lift and drop included; hover and press
    // give none either way.
    const std::vector<std::pair<E, std::optional<Haptic>>> table = {
        {E::lift, Haptic::alignment},
        {E::slotChange, Haptic::alignment},
        {E::drop, Haptic::levelChange},
        {E::enterRemoveBand, Haptic::levelChange},
        {E::leaveRemoveBand, Haptic::levelChange},
        {E::hover, std::nullopt},
        {E::press, std::nullopt},
    };
    for (const auto& [event, expected] : table) {
        // The event's integer value is streamed so a failure names the row that broke.
        EXPECT_EQ(Haptic::feedback(event, true), expected) << static_cast<int>(event);
        EXPECT_EQ(Haptic::feedback(event, false), std::nullopt) << static_cast<int>(event);
    }
}

TEST(Haptic, PerformsItsPattern) {
    SimHapticPerformer performer;
    // Each perform call hands its pattern to the performer, which records it. The expected vector
    // therefore checks both which patterns were played and their order.
    Haptic(Haptic::levelChange).perform(performer);
    Haptic(Haptic::alignment).perform(performer);
    EXPECT_EQ(performer.performed, (std::vector{HapticPerformer::Pattern::levelChange,
                                                HapticPerformer::Pattern::alignment}));
}

}  // namespace
}  // namespace vz::DesignTokens
