/*
 * Checks the four fixed window palettes and how one is chosen. Each palette's contrastPairs list
 * holds eight named pairs in a fixed order, and every pair must pass. palette() chooses among the
 * four from an optional appearance plus the display's increase-contrast option, and rgb() gives
 * the status roles fixed colours per palette. WindowKit is checked against the same palettes: no
 * role gives no state-icon colour, and the accessibility label gains a "Warning: " prefix for the
 * danger and warning roles but not for success.
 */
#include "core/design/WindowPalette.hpp"

#include <gtest/gtest.h>

#include "core/design/WindowKit.hpp"
#include "platform/sim/SimDisplaySettings.hpp"

namespace vz {
namespace {

TEST(WindowPalette, EveryFixedPaletteMeetsItsList) {
    for (const WindowPalette* palette :
         {&WindowPalette::light(), &WindowPalette::dark(), &WindowPalette::lightHighContrast(),
          &WindowPalette::darkHighContrast()}) {
        const auto pairs = palette->contrastPairs();
        // ASSERT stops the case here, so the fixed indexes below never read past a shorter list.
        ASSERT_EQ(pairs.size(), 8u);
        EXPECT_EQ(pairs[0].name, "secondary/window");
        EXPECT_EQ(pairs[4].name, "secondary/row");
        EXPECT_EQ(pairs[7].name, "success/row");
        for (const auto& pair : pairs) {
            EXPECT_TRUE(pair.passes()) << pair.name << " " << pair.ratio();
        }
    }
}

TEST(WindowPalette, PaletteForAnAppearance) {
    SimDisplaySettings display;
    EXPECT_EQ(WindowPalette::palette(WindowAppearance::darkAqua, display), WindowPalette::dark());
    // With no appearance and the option off, the light palette is the fallback.
    EXPECT_EQ(WindowPalette::palette(std::nullopt, display), WindowPalette::light());

    display.setIncreaseContrast(true);
    EXPECT_EQ(WindowPalette::palette(WindowAppearance::darkAqua, display),
              WindowPalette::darkHighContrast());
    EXPECT_EQ(WindowPalette::palette(std::nullopt, display), WindowPalette::lightHighContrast());

    display.setIncreaseContrast(false);  // a high-contrast appearance needs no option
    EXPECT_EQ(WindowPalette::palette(WindowAppearance::accessibilityHighContrastAqua, display),
              WindowPalette::lightHighContrast());
    EXPECT_EQ(WindowPalette::palette(WindowAppearance::accessibilityHighContrastDarkAqua, display),
              WindowPalette::darkHighContrast());
    // named() maps a system appearance name to the enum; a name it does not know yields nullopt
    // rather than the nearest appearance.
    EXPECT_EQ(WindowAppearance::named("NSAppearanceNameDarkAqua"), WindowAppearance::darkAqua);
    EXPECT_EQ(WindowAppearance::named("NSAppearanceNameVibrantLight"), std::nullopt);
}

TEST(WindowPalette, StatusColoursByRole) {
    EXPECT_EQ(WindowPalette::light().rgb(WindowPalette::Role::danger), RGB(0xC4000Fu));
    EXPECT_EQ(WindowPalette::dark().rgb(WindowPalette::Role::success), RGB(0x46D867u));
    EXPECT_EQ(WindowPalette::light().rgb(WindowPalette::Role::success), RGB(0x1C7A33u));
    EXPECT_EQ(WindowPalette::darkHighContrast().rgb(WindowPalette::Role::warning), RGB(0xFFB340u));
}

TEST(WindowKit, StateIconAndStatusLabels) {
    EXPECT_EQ(WindowKit::stateIconColor(std::nullopt, WindowPalette::light()), std::nullopt);
    EXPECT_EQ(WindowKit::stateIconColor(WindowPalette::Role::warning, WindowPalette::dark()),
              RGB(0xFFA526u));
    EXPECT_EQ(WindowKit::statusAccessibilityLabel("Saved.", WindowPalette::Role::success),
              "Saved.");
    EXPECT_EQ(WindowKit::statusAccessibilityLabel("Not saved.", WindowPalette::Role::danger),
              "Warning: Not saved.");
    EXPECT_EQ(WindowKit::statusAccessibilityLabel("Slow.", WindowPalette::Role::warning),
              "Warning: Slow.");
}

}  // namespace
}  // namespace vz
