/*
 * Checks RemoveBandLook, the colours and motion used for the remove band. Its colour fields are
 * taken from a StripPalette. The reduce-motion flag changes only the badge transition and the
 * change curve. The static look() picks one of four fixed palettes by its dark and contrast flags.
 * Each of six palettes must pass the band's four contrast pairs.
 */
#include <gtest/gtest.h>

#include "core/design/StripPalette.hpp"
#include "core/editing/RemoveBand.hpp"

namespace vz {
namespace {

using Curve = DesignTokens::Curve;

// Both looks come from the same dark palette, one with reduce motion off and one with it on.
// Outline and badge disc both take the palette's danger colour.
TEST(RemoveBandTest, TheLookTakesThePaletteAndFollowsReduceMotion) {
    const StripPalette& palette = StripPalette::dark();
    const RemoveBandLook moving(palette, false);
    const RemoveBandLook still(palette, true);
    EXPECT_EQ(moving.outline, palette.danger);
    EXPECT_EQ(moving.badgeDisc, palette.danger);
    EXPECT_EQ(moving.fill, palette.dangerFill);
    EXPECT_EQ(moving.onFill, palette.onDanger);
    EXPECT_EQ(moving.badgeGlyph, palette.chrome);
    EXPECT_EQ(moving.faceOpacity, 1.0);
    EXPECT_EQ(moving.badgeTransition, RemoveBandLook::BadgeTransition::scaleAndFade);
    EXPECT_EQ(moving.change, Curve::easeOut(0.12));
    EXPECT_EQ(still.badgeTransition, RemoveBandLook::BadgeTransition::fade);
    EXPECT_EQ(still.change, Curve::instant());
    // The two differ only in their motion.
    RemoveBandLook adjusted = still;
    adjusted.badgeTransition = moving.badgeTransition;
    adjusted.change = moving.change;
    EXPECT_EQ(adjusted, moving);
}

TEST(RemoveBandTest, TheFixedLooksComeFromTheFourPalettes) {
    struct Case {
        bool dark;
        bool contrast;
        const StripPalette& palette;
    };
    // Each dark/contrast combination maps to exactly one of the four fixed palettes. The streamed
    // flags name the combination that fails.
    const Case cases[] = {
        {true, true, StripPalette::darkHighContrast()},
        {true, false, StripPalette::dark()},
        {false, true, StripPalette::lightHighContrast()},
        {false, false, StripPalette::light()},
    };
    for (const Case& c : cases) {
        for (bool reduce : {false, true}) {
            EXPECT_EQ(RemoveBandLook::look(c.dark, c.contrast, reduce),
                      RemoveBandLook(c.palette, reduce))
                << c.dark << c.contrast << reduce;
        }
    }
}

TEST(RemoveBandTest, EveryStripPaletteMeetsTheBandsContrastPairs) {
    // clear() and night() are checked here as well, although look() is only compared against the
    // other four.
    const StripPalette* palettes[] = {&StripPalette::light(), &StripPalette::lightHighContrast(),
                                      &StripPalette::dark(),  &StripPalette::darkHighContrast(),
                                      &StripPalette::clear(), &StripPalette::night()};
    for (const StripPalette* palette : palettes) {
        const auto pairs = RemoveBandLook::contrastPairs(*palette);
        ASSERT_EQ(pairs.size(), 4u);
        EXPECT_EQ(pairs[0].name, "removeHint/fill");
        EXPECT_EQ(pairs[0].minimum, 4.5);
        EXPECT_EQ(pairs[3].name, "removeOutline/buttonFill");
        for (const auto& pair : pairs) {
            // A failure prints the pair's name and its measured ratio, so the palette that falls
            // short can be found.
            EXPECT_TRUE(pair.passes()) << pair.name << " " << pair.ratio();
        }
    }
}

}  // namespace
}  // namespace vz
