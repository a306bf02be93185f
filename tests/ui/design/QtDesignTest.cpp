/*
 * Checks that the Qt adapters turn design tokens into Qt values: QtFonts into QFonts, QtColors
 * into QColors, and QtMotion into whole-millisecond durations and QEasingCurves. Every test first
 * starts the shared test application through the fixture, since QFontInfo and the primary screen
 * need a running QGuiApplication. The font expectations hold only on the offscreen platform's 96
 * logical dpi, which the first test asserts before relying on it.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>

#include "core/design/DesignTokens.hpp"
#include "core/design/WindowDesign.hpp"
#include "support/QtTestApp.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtMotion.hpp"

namespace vz {
namespace {

using namespace DesignTokens;

class QtDesign : public ::testing::Test {
  protected:
    void SetUp() override { testing::qtApp(); }
};

TEST_F(QtDesign, TypeStylesHaveTheDesignSizeAsTheirEmInLogicalPixels) {
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    ASSERT_EQ(dpi, 96);  // the offscreen platform's
    struct Case {
        TypeToken token;
        double pointSize;
        QFont::Weight weight;
    };
    // Each point size is the token's pixel size times 72/96: 9.75 pt is 13 px, 7.875 pt is 10.5
    // px, 8.25 pt is 11 px and 24 pt is 32 px.
    const std::vector<Case> cases = {
        {Typography::stripLabel, 9.75, QFont::Medium},
        {Typography::stripCaption, 7.875, QFont::Normal},
        {Typography::stripKeyCap, 8.25, QFont::DemiBold},
        {ZezizIdu::TypeScale::welcome, 24, QFont::Bold},
    };
    for (const auto& c : cases) {
        const QFont font = QtFonts::font(c.token);
        // Streaming the token's size labels a failing case, since the cases have no names.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.pointSize) << c.token.size;
        EXPECT_EQ(font.weight(), c.weight) << c.token.size;
        EXPECT_FALSE(QFontInfo(font).fixedPitch()) << c.token.size;
    }
    // At 96 dpi, 9.75 pt × 96/72 comes to exactly 13 px, so QFontInfo's whole-pixel size has no
    // rounding to hide.
    EXPECT_EQ(QFontInfo(QtFonts::font(Typography::stripLabel)).pixelSize(), 13);
}

TEST_F(QtDesign, MonospacedDesignTakesTheFixedPitchFontAndRoundedTheStandardOne) {
    const QFont code = QtFonts::font(WindowType::code);
    EXPECT_TRUE(QFontInfo(code).fixedPitch());
    EXPECT_EQ(code.weight(), QFont::Normal);
    const QFont keys = QtFonts::font(WindowType::keys);
    // The keys style is checked only by family: it must resolve to the body style's family, not to
    // the fixed-pitch one that code takes.
    EXPECT_EQ(QFontInfo(keys).family(), QFontInfo(QtFonts::font(WindowType::body)).family());
}

TEST_F(QtDesign, NamedFontsFallBackWhenTheMachineLacksThem) {
    // Debian ships DejaVu; the night-terminal font is not installed here.
    EXPECT_TRUE(QtFonts::fontNamed("DejaVuSans-Bold", 13).has_value());
    // A found font is sized by QtFonts::pointSize of the requested 13, the same conversion the
    // type styles follow.
    EXPECT_EQ(QtFonts::fontNamed("DejaVuSans-Bold", 13)->pointSizeF(), QtFonts::pointSize(13));
    EXPECT_EQ(QtFonts::fontNamed("NoSuchFamily-Bold", 13), std::nullopt);
    // A known family with an unknown style is enough to give nullopt, so both halves of the name
    // must match.
    EXPECT_EQ(QtFonts::fontNamed("DejaVuSans-NoSuchStyle", 13), std::nullopt);
    // The monospaced label fallback is only reached where Menlo is absent, so a machine that has
    // it skips the rest.
    if (QFontDatabase::families().contains("Menlo")) {
        GTEST_SKIP() << "Menlo is installed";
    }
    const QFont label = QtFonts::monospacedLabelFont(15);
    EXPECT_TRUE(QFontInfo(label).fixedPitch());
    EXPECT_EQ(label.weight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(label.pointSizeF(), QtFonts::pointSize(15));
}

TEST_F(QtDesign, ColoursKeepTheirChannelsAndTakeOpacity) {
    // 0x1768CE splits into red 0x17, green 0x68 and blue 0xCE; the 0.4 opacity goes only into
    // alpha.
    const QColor blue = QtColors::color(RGB(0x1768CEu), 0.4);
    EXPECT_EQ(blue.red(), 0x17);
    EXPECT_EQ(blue.green(), 0x68);
    EXPECT_EQ(blue.blue(), 0xCE);
    EXPECT_NEAR(blue.alphaF(), 0.4, 1e-6);
    QPalette palette;
    EXPECT_EQ(QtColors::color(Glass::Paint::transparent(), palette).alpha(), 0);
    // Paints that name a palette role resolve against the palette passed in, so the separator is
    // whatever that palette gives for QPalette::Mid.
    EXPECT_EQ(QtColors::color(Glass::Paint::separator(), palette), palette.color(QPalette::Mid));
}

TEST_F(QtDesign, MotionDurationsInMilliseconds) {
    EXPECT_EQ(QtMotion::milliseconds(Motion::open(false)), 220);
    EXPECT_EQ(QtMotion::milliseconds(Motion::close(false)), 130);
    EXPECT_EQ(QtMotion::milliseconds(Motion::open(true)), 100);
    EXPECT_EQ(QtMotion::milliseconds(Motion::reflow(false)), 300);
    EXPECT_EQ(QtMotion::milliseconds(Motion::flash), 160);
    EXPECT_EQ(QtMotion::milliseconds(Motion::cheatSheetFade(false)), 150);
    // A negative or infinite duration gives 0 ms.
    EXPECT_EQ(QtMotion::milliseconds(-1), 0);
    EXPECT_EQ(QtMotion::milliseconds(std::numeric_limits<double>::infinity()), 0);
    // reflow(true) yields no animation at all, while open(true) still lasts 100 ms.
    EXPECT_EQ(QtMotion::animation(Motion::reflow(true)), std::nullopt);
    const auto toast = QtMotion::animation(Motion::toastIn(false).curve);
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->milliseconds, 180);
}

TEST_F(QtDesign, EasingCurvesFollowTheTokens) {
    const QEasingCurve reveal = QtMotion::easing(ZezizIdu::Motion::revealCurve);
    EXPECT_EQ(reveal.type(), QEasingCurve::BezierSpline);
    for (double t : {0.1, 0.3, 0.5, 0.8}) {
        EXPECT_NEAR(reveal.valueForProgress(t), ZezizIdu::Motion::revealCurve.value(t), 1e-3) << t;
    }
    // The strip opens on the reveal curve and closes on t³.
    EXPECT_NEAR(QtMotion::easing(Motion::open(false)).valueForProgress(0.5),
                ZezizIdu::Motion::revealCurve.value(0.5), 1e-3);
    // t³ at 0.5 is 0.125, so the close curve is the plain cubic.
    EXPECT_NEAR(QtMotion::easing(Motion::close(false)).valueForProgress(0.5), 0.125, 1e-9);

    const QEasingCurve easeOut = QtMotion::easing(Curve::easeOut(0.1));
    const QEasingCurve easeIn = QtMotion::easing(Curve::easeIn(0.1));
    EXPECT_GT(easeOut.valueForProgress(0.5), 0.5);
    EXPECT_LT(easeIn.valueForProgress(0.5), 0.5);
    // An ease-in-out passes through 0.5 at the midpoint, whatever its duration.
    EXPECT_NEAR(QtMotion::easing(Curve::easeInOut(0.2)).valueForProgress(0.5), 0.5, 1e-3);
    EXPECT_EQ(QtMotion::easing(Curve::linear(1)).type(), QEasingCurve::Linear);
}

TEST_F(QtDesign, SpringsSettleOnTheirTargetWithAnOvershoot) {
    const QEasingCurve spring = QtMotion::easing(Curve::spring(0.3, 0.8));
    EXPECT_NEAR(spring.valueForProgress(0), 0, 1e-9);
    // The spring curve ends at exactly 1 at full progress, so the animated value lands on its
    // target.
    EXPECT_NEAR(spring.valueForProgress(1), 1, 1e-9);
    double peak = 0;
    // Sampling 101 evenly spaced points from 0 to 1 finds the peak.
    for (int i = 0; i <= 100; ++i) {
        peak = std::max(peak, spring.valueForProgress(i / 100.0));
    }
    // A damping fraction of 0.8 overshoots by about 1.5 % late in its response.
    EXPECT_GT(peak, 1.008);
    EXPECT_LT(peak, 1.025);
    // Close to the damped spring itself (about half way a quarter into its response).
    EXPECT_NEAR(spring.valueForProgress(0.25), 0.526, 0.035);
    EXPECT_NEAR(spring.valueForProgress(0.5), 0.922, 0.035);
    // Without damping left to overshoot, it never passes the target.
    const QEasingCurve critical = QtMotion::easing(Curve::spring(0.3, 1.0));
    for (int i = 0; i <= 100; ++i) {
        EXPECT_LE(critical.valueForProgress(i / 100.0), 1.0 + 1e-6);
    }
}

}  // namespace
}  // namespace vz
