/*
 * Tests the fixed strip palettes and how they are chosen. Every palette must pass its list of
 * fifteen contrast pairs, and the list's order and minimums are pinned. The strip palettes share
 * colour roles with the window palette, and palette selection by dark, contrast and style is
 * mapped out. withSystemAccent is checked both for adopting an accent with a selection wash and
 * for leaving the palette untouched when it refuses.
 */
#include "core/design/StripPalette.hpp"

#include <gtest/gtest.h>

#include "core/design/DesignTokens.hpp"
#include "core/design/ZezizIdu.hpp"

namespace vz {
namespace {

// One parameter per palette. The name labels the generated test, the function returns the shared
// palette, and highContrast chooses which minimums contrastPairs applies.
struct PaletteCase {
    const char* name;
    const StripPalette& (*palette)();
    bool highContrast;
};

class FixedStripPalettes : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(FixedStripPalettes, MeetTheirContrastList) {
    const StripPalette& palette = GetParam().palette();
    const auto pairs = DesignTokens::contrastPairs(palette, GetParam().highContrast);
    // The list length is pinned at 15, so adding or removing a pair means updating this count.
    ASSERT_EQ(pairs.size(), 15u);
    for (const auto& pair : pairs) {
        EXPECT_TRUE(pair.passes()) << pair.name << " " << pair.ratio() << " < " << pair.minimum;
    }
    // Every fixed palette sets a button border, unlike a default-constructed one.
    EXPECT_TRUE(palette.buttonBorder.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    All, FixedStripPalettes,
    ::testing::Values(PaletteCase{"light", &StripPalette::light, false},
                      PaletteCase{"lightHighContrast", &StripPalette::lightHighContrast, true},
                      PaletteCase{"dark", &StripPalette::dark, false},
                      PaletteCase{"darkHighContrast", &StripPalette::darkHighContrast, true},
                      PaletteCase{"clear", &StripPalette::clear, false},
                      PaletteCase{"night", &StripPalette::night, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every minimum is the same at normal and high contrast except the last pair, chromeBorder on
// chrome, which rises from 1.4 to 3.0. Entry 11 measures the danger icon against hoverFill, not
// buttonFill.
TEST(StripPalette, ContrastListOrderAndTheOneMinimumThatDependsOnContrast) {
    const auto normal = DesignTokens::contrastPairs(StripPalette::light(), false);
    const auto high = DesignTokens::contrastPairs(StripPalette::light(), true);
    EXPECT_EQ(normal[0].name, "label/normal");
    EXPECT_EQ(normal[1].name, "label/hovered");
    EXPECT_EQ(normal[2].name, "label/pressed");
    EXPECT_EQ(normal[2].minimum, 4.5);
    EXPECT_EQ(normal[11].name, "danger/buttonFill-icon");
    EXPECT_EQ(normal[11].background, StripPalette::light().hoverFill);
    // Writing the condition as i + 1 < size skips the last entry without underflow when the list
    // is empty.
    for (std::size_t i = 0; i + 1 < normal.size(); ++i) {
        EXPECT_EQ(normal[i].minimum, high[i].minimum) << normal[i].name;
    }
    EXPECT_EQ(normal.back().name, "chromeBorder/chrome");
    EXPECT_EQ(normal.back().minimum, 1.4);
    EXPECT_EQ(high.back().minimum, 3.0);
}

// The dark strip palette reuses the window palette's dark colours role for role. The clear palette
// takes its accent and selection from that same dark set.
TEST(StripPalette, SharesItsRolesWithTheWindowPalette) {
    using Colors = DesignTokens::ZezizIdu::Colors;
    const StripPalette& dark = StripPalette::dark();
    EXPECT_EQ(dark.chrome, Colors::dark().canvas);
    EXPECT_EQ(dark.chromeBorder, Colors::dark().line);
    EXPECT_EQ(dark.buttonFill, Colors::dark().surface);
    EXPECT_EQ(dark.label, Colors::dark().ink);
    EXPECT_EQ(dark.secondaryLabel, Colors::dark().secondary);
    EXPECT_EQ(StripPalette::clear().accent, Colors::dark().accent);
    EXPECT_EQ(StripPalette::clear().selection, Colors::dark().selection);
    EXPECT_EQ(StripPalette::night().accent, RGB(0xFF7AB8u));
    EXPECT_EQ(StripPalette::lightHighContrast().chrome, RGB(0xFFFFFFu));
}

TEST(StripPalette, DefaultRolesAreTheLightPalettes) {
    // A default-constructed palette has no button border and takes the light palette's danger,
    // accent and selection roles.
    const StripPalette made;
    EXPECT_FALSE(made.buttonBorder.has_value());
    EXPECT_EQ(made.danger, StripPalette::light().danger);
    EXPECT_EQ(made.dangerPressedFill, StripPalette::light().dangerPressedFill);
    EXPECT_EQ(made.accent, StripPalette::light().accent);
    EXPECT_EQ(made.selection, StripPalette::light().selection);
}

// Disabled buttons have no fill and show the chrome as their surface. Pressed buttons draw their
// secondary text in the main label colour.
TEST(StripPalette, LookupsByButtonState) {
    const StripPalette& p = StripPalette::dark();
    EXPECT_EQ(p.surface(StripButtonState::disabled), p.chrome);
    EXPECT_EQ(p.fill(StripButtonState::disabled), std::nullopt);
    EXPECT_EQ(p.fill(StripButtonState::hovered), p.hoverFill);
    EXPECT_EQ(p.surface(StripButtonState::pressed), p.pressedFill);
    EXPECT_EQ(p.text(StripButtonState::pressed), p.label);
    EXPECT_EQ(p.text(StripButtonState::disabled), p.dimmedLabel);
    EXPECT_EQ(p.secondaryText(StripButtonState::pressed), p.label);
    EXPECT_EQ(p.secondaryText(StripButtonState::normal), p.secondaryLabel);
}

TEST(StripPalette, BorderTakesPartInEquality) {
    StripPalette without = StripPalette::light();
    // Clearing only the border must make the copies unequal, which shows buttonBorder is part of
    // the comparison.
    without.buttonBorder.reset();
    EXPECT_NE(without, StripPalette::light());
    StripPalette copy = without;
    EXPECT_EQ(copy, without);
}

TEST(StripPalette, PaletteForDarkAndContrast) {
    // Arguments are dark, then high contrast.
    EXPECT_EQ(StripPalette::palette(false, false), StripPalette::light());
    EXPECT_EQ(StripPalette::palette(true, false), StripPalette::dark());
    EXPECT_EQ(StripPalette::palette(false, true), StripPalette::lightHighContrast());
    EXPECT_EQ(StripPalette::palette(true, true), StripPalette::darkHighContrast());
}

TEST(StripPalette, PaletteForAStyle) {
    using S = StripTheme::Style;
    // Arguments are style, dark, high contrast. Clear glass ignores the dark flag. Night terminal
    // keeps its own palette unless high contrast is on, when it uses the high-contrast palette for
    // the dark flag.
    EXPECT_EQ(StripPalette::palette(S::clearGlass, false, false), StripPalette::clear());
    EXPECT_EQ(StripPalette::palette(S::clearGlass, true, false), StripPalette::clear());
    EXPECT_EQ(StripPalette::palette(S::nightTerminal, false, false), StripPalette::night());
    EXPECT_EQ(StripPalette::palette(S::nightTerminal, false, true),
              StripPalette::lightHighContrast());
    EXPECT_EQ(StripPalette::palette(S::solid, true, false), StripPalette::dark());
    EXPECT_EQ(StripPalette::palette(S::tintedGlass, false, false), StripPalette::light());
    EXPECT_EQ(StripPalette::palette(S::tintedGlass, true, true), StripPalette::darkHighContrast());
}

TEST(StripPaletteAccent, NoAccentLeavesThePalette) {
    EXPECT_EQ(StripPalette::dark().withSystemAccent(std::nullopt), StripPalette::dark());
}

TEST(StripPaletteAccent, DarkPaletteTakesTheBlueAtTheSecondWash) {
    const RGB blue(0x007AFFu);
    const StripPalette& dark = StripPalette::dark();
    // The accent reaches 4.26 on the chrome but only 3.33 on the button fill.
    EXPECT_NEAR(RGB::contrast(blue, dark.chrome), 4.26, 0.01);
    EXPECT_NEAR(RGB::contrast(blue, dark.buttonFill), 3.33, 0.01);

    // Adopting the accent replaces it and recolours the selection as a blend of chrome toward the
    // accent; the expected channels are the blend that was chosen.
    const StripPalette adopted = dark.withSystemAccent(blue);
    EXPECT_EQ(adopted.accent, blue);
    EXPECT_NEAR(adopted.selection.red, 0.0464, 1e-4);
    EXPECT_NEAR(adopted.selection.green, 0.2056, 1e-4);
    EXPECT_NEAR(adopted.selection.blue, 0.3906, 1e-4);
    // The strongest wash was refused for the accent's own contrast on it.
    const double w = 0.32;
    // Blend by weight w in each channel: chrome * (1 - w) + accent * w.
    const RGB strongest(dark.chrome.red * (1 - w) + blue.red * w,
                        dark.chrome.green * (1 - w) + blue.green * w,
                        dark.chrome.blue * (1 - w) + blue.blue * w);
    EXPECT_NEAR(RGB::contrast(blue, strongest), 2.82, 0.01);

    // Restoring the two changed roles must give back the dark palette exactly.
    StripPalette rest = adopted;
    rest.accent = dark.accent;
    rest.selection = dark.selection;
    EXPECT_EQ(rest, dark);  // nothing else changed
}

TEST(StripPaletteAccent, UnreadableAccentsLeaveThePaletteWhole) {
    // Orange on the light chrome is under 3.
    EXPECT_LT(RGB::contrast(RGB(0xFF9500u), StripPalette::light().chrome), 3.0);
    // An accent below 3 against the chrome is refused, and the palette comes back unchanged.
    EXPECT_EQ(StripPalette::light().withSystemAccent(RGB(0xFF9500u)), StripPalette::light());
    // A blue that passes the chrome but finds no wash keeping everything readable.
    EXPECT_EQ(StripPalette::light().withSystemAccent(RGB(0x0A84FFu)), StripPalette::light());
}

}  // namespace
}  // namespace vz
