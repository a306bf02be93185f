/*
 * Checks RGB: building a colour from a packed number, relative luminance with the sRGB transfer
 * curve, the contrast ratio between two colours, and reading an optional reported display colour.
 */
#include "core/design/RGB.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vz {
namespace {

TEST(RGB, PackedNumbersIgnoreTheTopByte) {
    // Only the low three bytes are read, each divided by 255; for example 0x17 becomes 23 / 255.
    EXPECT_EQ(RGB(0xFF1768CEu), RGB(0x1768CEu));
    const RGB colour(0x1768CEu);
    EXPECT_EQ(colour, RGB(23.0 / 255, 104.0 / 255, 206.0 / 255));
}

// Contrast is symmetric, so argument order does not matter. It equals 1.0 for identical colours
// and 21 for black against white.
TEST(RGB, ContrastRunsFromOneToTwentyOneAndIsSymmetric) {
    const RGB black(0x000000u);
    const RGB white(0xFFFFFFu);
    EXPECT_DOUBLE_EQ(RGB::contrast(black, white), 21.0);
    EXPECT_DOUBLE_EQ(RGB::contrast(white, black), 21.0);
    const RGB blue(0x1768CEu);
    const RGB wash(0xD4E8FFu);
    EXPECT_DOUBLE_EQ(RGB::contrast(blue, blue), 1.0);
    EXPECT_DOUBLE_EQ(RGB::contrast(blue, wash), RGB::contrast(wash, blue));
    EXPECT_GT(RGB::contrast(blue, wash), 1.0);
}

TEST(RGB, LuminanceUsesTheSRGBThreshold) {
    // Exactly at the threshold the channel takes the linear branch.
    EXPECT_DOUBLE_EQ(RGB(0.04045, 0.04045, 0.04045).luminance(), 0.04045 / 12.92);
    // Just above it the power curve applies.
    const double c = 0.05;
    EXPECT_NEAR(RGB(c, c, c).luminance(), std::pow((c + 0.055) / 1.055, 2.4), 1e-15);
    EXPECT_DOUBLE_EQ(RGB(1, 1, 1).luminance(), 1.0);
    // Pure green gives the green weight, 0.7152, in the luminance sum.
    EXPECT_NEAR(RGB(0, 1, 0).luminance(), 0.7152, 1e-12);
}

// from() returns nullopt both for a missing colour and for a colour with a NaN component.
TEST(RGB, ReadsAReportedColourOnlyWhenItIsANumber) {
    EXPECT_EQ(RGB::from(DisplayColor{0, 0.5, 1}), RGB(0, 0.5, 1));
    EXPECT_EQ(RGB::from(std::nullopt), std::nullopt);
    EXPECT_EQ(RGB::from(DisplayColor{std::numeric_limits<double>::quiet_NaN(), 0, 0}),
              std::nullopt);
}

}  // namespace
}  // namespace vz
