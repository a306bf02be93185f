/*
 * Checks the ZezizIdu design tokens. Colors::colors picks one of four fixed palettes from its two
 * flags, and each palette's ten contrast pairs and two border pairs must pass their minimums;
 * onAccent falls back to the canvas where white would not read. The Bezier is clamped at its ends
 * and keeps rising. Motion maps each kind to a curve and whether it moves, and when its flag is
 * true every kind gets one non-moving curve.
 */
#include "core/design/ZezizIdu.hpp"

#include <gtest/gtest.h>

namespace vz::DesignTokens {
namespace {

using Colors = ZezizIdu::Colors;

TEST(ZezizIduColors, PickedByDarkAndIncreasedContrast) {
    EXPECT_EQ(Colors::colors(false, false), Colors::light());
    EXPECT_EQ(Colors::colors(true, false), Colors::dark());
    EXPECT_EQ(Colors::colors(true, true), Colors::darkHighContrast());
    const Colors& lightHigh = Colors::colors(false, true);
    EXPECT_EQ(lightHigh, Colors::lightHighContrast());
    EXPECT_EQ(lightHigh.canvas, RGB(1, 1, 1));
    EXPECT_EQ(lightHigh.surface, RGB(1, 1, 1));
    EXPECT_EQ(Colors::light().accent, RGB(0x1768CEu));
}

// One parameter row: the name used as the generated test's suffix, the palette's accessor, and the
// contrast flag its border pairs are checked with.
struct WindowPaletteCase {
    const char* name;
    const Colors& (*colors)();
    bool increasedContrast;
};

class ZezizIduPalettes : public ::testing::TestWithParam<WindowPaletteCase> {};

TEST_P(ZezizIduPalettes, MeetTheirContrastAndBorderLists) {
    const Colors& colors = GetParam().colors();
    const auto pairs = colors.contrastPairs();
    // The flag sets the border minimum, 1.4 when false and 3.0 when true, so each palette is
    // checked against the minimum meant for it.
    const auto borders = colors.borderPairs(GetParam().increasedContrast);
    // ASSERT on both sizes guards the front, back and [1] reads below.
    ASSERT_EQ(pairs.size(), 10u);
    ASSERT_EQ(borders.size(), 2u);
    EXPECT_EQ(pairs.front().name, "ink/surface");
    EXPECT_EQ(pairs.back().name, "onAccent/accent");
    EXPECT_EQ(borders[0].name, "line/surface");
    EXPECT_EQ(borders[1].name, "line/canvas");
    for (const auto& pair : pairs) {
        EXPECT_TRUE(pair.passes()) << pair.name << " " << pair.ratio() << " < " << pair.minimum;
    }
    for (const auto& pair : borders) {
        EXPECT_TRUE(pair.passes()) << pair.name << " " << pair.ratio() << " < " << pair.minimum;
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, ZezizIduPalettes,
    ::testing::Values(WindowPaletteCase{"light", &Colors::light, false},
                      WindowPaletteCase{"dark", &Colors::dark, false},
                      WindowPaletteCase{"lightHighContrast", &Colors::lightHighContrast, true},
                      WindowPaletteCase{"darkHighContrast", &Colors::darkHighContrast, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZezizIduColors, WhatIsDrawnOnTheAccentIsWhiteOnlyWhereItReads) {
    EXPECT_EQ(Colors::light().onAccent(), RGB(0xFFFFFFu));
    EXPECT_EQ(Colors::lightHighContrast().onAccent(), RGB(0xFFFFFFu));
    // The dark palettes' accents are light: white on them would hardly show.
    EXPECT_LT(RGB::contrast(RGB(0xFFFFFFu), Colors::dark().accent), 3.0);
    // Where white fails, the dark palettes put their own canvas on the accent.
    EXPECT_EQ(Colors::dark().onAccent(), Colors::dark().canvas);
    EXPECT_EQ(Colors::darkHighContrast().onAccent(), Colors::darkHighContrast().canvas);
}

TEST(ZezizIduColors, BorderMinimumFollowsIncreasedContrast) {
    EXPECT_EQ(Colors::light().borderPairs(false)[0].minimum, 1.4);
    EXPECT_EQ(Colors::light().borderPairs(true)[1].minimum, 3.0);
}

TEST(ZezizIduBezier, ClampsItsInputAndEndsAtZeroAndOne) {
    const auto& curve = ZezizIdu::Motion::revealCurve;
    EXPECT_EQ(curve, (ZezizIdu::Bezier{0.2, 0.8, 0.2, 1.0}));
    EXPECT_NEAR(curve.value(0), 0, 1e-12);
    EXPECT_NEAR(curve.value(1), 1, 1e-12);
    // Inputs outside 0 to 1 are clamped, so -3 and 7 give the curve's end values.
    EXPECT_NEAR(curve.value(-3), 0, 1e-12);
    EXPECT_NEAR(curve.value(7), 1, 1e-12);
    // A decelerating curve: well ahead of linear in the middle, and rising throughout.
    EXPECT_GT(curve.value(0.5), 0.8);
    // Twenty samples at steps of 0.05; starting last at 0 also checks that the first sample is not
    // below the start.
    double last = 0;
    for (int i = 1; i <= 20; ++i) {
        const double v = curve.value(i / 20.0);
        EXPECT_GE(v, last);
        last = v;
    }
}

TEST(ZezizIduBezier, DiagonalControlPointsGiveTheIdentity) {
    // The third curve has its control points crossed, the first near the end and the second near
    // the start, yet it still follows the diagonal within 1e-6.
    for (const auto& curve : {ZezizIdu::Bezier{0, 0, 1, 1}, ZezizIdu::Bezier{0.3, 0.3, 0.7, 0.7},
                              ZezizIdu::Bezier{0.9, 0.9, 0.1, 0.1}}) {
        for (int i = 0; i <= 50; ++i) {
            const double t = i / 50.0;
            EXPECT_NEAR(curve.value(t), t, 1e-6) << t;
        }
    }
}

TEST(ZezizIduBezier, MatchesTheCubicAtTheFoundParameter) {
    // For CSS ease (0.25, 0.1, 0.25, 1) at 0.5 the known output is about 0.8024.
    EXPECT_NEAR((ZezizIdu::Bezier{0.25, 0.1, 0.25, 1.0}).value(0.5), 0.8024, 1e-3);
}

TEST(ZezizIduMotion, CurvesAndWhetherTheyMove) {
    using K = ZezizIdu::Motion::Kind;
    EXPECT_EQ(ZezizIdu::Motion::curve(K::reveal, false), (CurveMoves{Curve::easeOut(0.22), true}));
    // Hover is eased but does not move, unlike reveal and reorder.
    EXPECT_EQ(ZezizIdu::Motion::curve(K::hover, false), (CurveMoves{Curve::easeOut(0.1), false}));
    EXPECT_EQ(ZezizIdu::Motion::curve(K::reorder, false),
              (CurveMoves{Curve::easeInOut(0.18), true}));
    // With the flag true every kind gives the curve hover uses without it: easeOut(0.1), with no
    // movement.
    for (K kind : ZezizIdu::Motion::allKinds()) {
        EXPECT_EQ(ZezizIdu::Motion::curve(kind, true), (CurveMoves{Curve::easeOut(0.1), false}));
    }
    EXPECT_EQ(ZezizIdu::Welcome::stepChange(false), (CurveMoves{Curve::easeOut(0.22), true}));
    EXPECT_EQ(ZezizIdu::Welcome::stepChange(true), (CurveMoves{Curve::easeOut(0.1), false}));
}

}  // namespace
}  // namespace vz::DesignTokens
