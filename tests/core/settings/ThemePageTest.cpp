/*
 * Tests the pure layout and state helpers of the theme page. layout sizes the content, the style
 * cards and the preview from the available width, and fitted then shrinks only the preview to fit
 * the height. The scene, label and tooltip helpers follow the theme, and the display settings
 * decide whether glass, tints and selection colour are open and which note is shown.
 */
#include "core/settings/ThemePage.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Style = StripTheme::Style;
using Display = ThemePage::Display;

// The width is clamped between the starting and widest sizes. Cards and preview keep their
// reference aspect, and their scales grow in proportion to their heights.
TEST(ThemePage, CardsAndPreviewGrowWithTheWidthWithinTheirLimits) {
    struct Case {
        double available;
        ThemePage::Layout layout;
    };
    const std::vector<Case> cases = {
        // The starting width: the reference sizes at scale 0.5.
        {560, {496, {116, 70}, {496, 164}, 0.5, 0.2}},
        {300, {496, {116, 70}, {496, 164}, 0.5, 0.2}},
        // Wide: the content stops at 1600, the cards at 110 high, the preview at 240.
        {2000, {1600, {392, 110}, {1600, 240}, 240 * 0.5 / 164, 0.2 * (110.0 / 70)}},
        // Between: 636 − 64 = 572; cards floor(542 / 4) = 135 wide, 135 × 70 / 116 = 81.47 → 81;
        // the preview 572 × 164 / 496 = 189.1 → 189.
        {636, {572, {135, 81}, {572, 189}, 189 * 0.5 / 164, 0.2 * (81.0 / 70)}},
    };
    for (const auto& c : cases) {
        const auto layout = ThemePage::layout(c.available);
        EXPECT_EQ(layout.width, c.layout.width) << c.available;
        EXPECT_EQ(layout.card, c.layout.card) << c.available;
        EXPECT_EQ(layout.preview, c.layout.preview) << c.available;
        EXPECT_DOUBLE_EQ(layout.previewScale, c.layout.previewScale) << c.available;
        EXPECT_DOUBLE_EQ(layout.cardScale, c.layout.cardScale) << c.available;
    }
}

// fitted floors the room to whole points and keeps the preview between 120 and the height it had,
// 189 here. Only the preview shrinks.
TEST(ThemePage, ThePreviewGivesWayToAShortWindowDownToItsLeast) {
    const auto wide = ThemePage::layout(636);
    struct Case {
        double room;
        double height;
    };
    const std::vector<Case> cases = {
        {1000, 189}, {189, 189}, {170.6, 170}, {120, 120}, {40, 120}, {-10, 120},
    };
    for (const auto& c : cases) {
        const auto fitted = ThemePage::fitted(wide, c.room);
        EXPECT_EQ(fitted.preview, (Size{572, c.height})) << c.room;
        EXPECT_DOUBLE_EQ(fitted.previewScale, c.height * 0.5 / 164) << c.room;
        EXPECT_EQ(fitted.card, wide.card) << "only the preview gives way";
    }
}

TEST(ThemePage, TheScenesFollowTheThemeAndEachCardShowsItsOwnStyle) {
    StripTheme theme;
    theme.glassTint = StripTheme::GlassTint::none;
    theme.appearance = StripTheme::Appearance::dark;
    const auto layout = ThemePage::layout(560);
    const ThemeScene preview = ThemePage::previewScene(theme, layout);
    EXPECT_EQ(preview.theme, theme);
    EXPECT_EQ(preview.size, (Size{496, 164}));
    EXPECT_EQ(preview.keys, 5);
    EXPECT_TRUE(preview.showsTag);
    EXPECT_EQ(preview.tag, "Browser preset");
    EXPECT_EQ(preview.position, StripPosition::top);

    // A card takes its own style but keeps the theme's tint and appearance, at card size and
    // scale.
    const ThemeScene card = ThemePage::cardScene(Style::solid, theme, layout);
    EXPECT_EQ(card.theme.style, Style::solid);
    EXPECT_EQ(card.theme.glassTint, StripTheme::GlassTint::none);
    EXPECT_EQ(card.theme.appearance, StripTheme::Appearance::dark);
    EXPECT_EQ(card.size, (Size{116, 70}));
    EXPECT_EQ(card.scale, 0.2);
    EXPECT_EQ(card.keys, 2);
    EXPECT_FALSE(card.showsTag);
    // The label carries a style's note after its title, as with "Over media only".
    EXPECT_EQ(ThemePage::cardLabel(Style::clearGlass), "Clear glass, Over media only");
    EXPECT_EQ(ThemePage::previewLabel(theme), "Preview of the strip, Tinted glass");
    EXPECT_EQ(ThemePage::tintLabel(StripTheme::GlassTint::frost), "Glass tint Frost");
}

TEST(ThemePage, AlwaysDarkStylesCloseTheAppearanceAndOnlyTintedGlassTakesATint) {
    // A default Display is one where glass is available, so only the style decides whether tints
    // are open.
    const Display glass;
    struct Case {
        Style style;
        bool appearance;
        std::optional<std::string> tooltip;
        bool tints;
    };
    const std::vector<Case> cases = {
        {Style::clearGlass, false, "Clear glass is always dark.", false},
        {Style::tintedGlass, true, std::nullopt, true},
        {Style::solid, true, std::nullopt, false},
        {Style::nightTerminal, false, "Night terminal is always dark.", false},
    };
    for (const auto& c : cases) {
        StripTheme theme;
        theme.style = c.style;
        theme.appearance = StripTheme::Appearance::light;
        EXPECT_EQ(ThemePage::appearanceEnabled(theme), c.appearance) << c.style.title();
        EXPECT_EQ(ThemePage::appearanceTooltip(theme), c.tooltip) << c.style.title();
        EXPECT_EQ(ThemePage::tintsEnabled(theme, glass), c.tints) << c.style.title();
        // Choosing a style keeps the stored appearance.
        EXPECT_EQ(ThemePage::withStyle(theme, c.style).appearance, StripTheme::Appearance::light);
    }
}

// Each Display turns into whether glass is available, whether the selection colour is open and
// which note is shown. An older system or a desktop without glass outweighs the accessibility
// options in the note.
TEST(ThemePage, TheDisplaySettingsDecideGlassTheNoteAndWhatIsOpen) {
    const std::string wins = "Reduce Transparency and Increase Contrast always win over the theme.";
    const std::string accessibility =
        "Set by Accessibility: Reduce Transparency or Increase Contrast is on, so the strip stays "
        "solid.";
    const std::string older =
        "Glass needs a newer system than this one, so the strip stays solid here.";
    const std::string desktop = "This desktop draws no glass, so the strip stays solid here.";
    struct Case {
        const char* name;
        Display display;
        bool glass;
        bool selection;
        std::string note;
    };
    const std::vector<Case> cases = {
        {"glass", {false, false, 26, true}, true, true, wins},
        {"increase contrast", {true, false, 26, true}, false, false, accessibility},
        {"reduce transparency", {false, true, 26, true}, false, true, accessibility},
        {"older system", {false, false, 15, true}, false, true, older},
        {"older system, contrast", {true, false, 14, true}, false, false, older},
        // This desktop: no glass whatever the options say.
        {"no glass here", {false, false, 26, false}, false, true, desktop},
        {"no glass here, contrast", {true, false, 26, false}, false, false, desktop},
    };
    StripTheme tinted;
    for (const auto& c : cases) {
        EXPECT_EQ(ThemePage::glassAvailable(c.display), c.glass) << c.name;
        EXPECT_EQ(ThemePage::tintsEnabled(tinted, c.display), c.glass) << c.name;
        // The selection colour closes only when the first field is on, in every case here, and it
        // gets a tooltip exactly then.
        EXPECT_EQ(ThemePage::selectionEnabled(c.display), c.selection) << c.name;
        EXPECT_EQ(ThemePage::selectionTooltip(c.display).has_value(), !c.selection) << c.name;
        EXPECT_EQ(ThemePage::note(c.display), c.note) << c.name;
    }
    EXPECT_EQ(ThemePage::selectionTooltip({true, false, 26, true}), "Set by Increase Contrast.");
}

// Each single change away from the default opens reset.
TEST(ThemePage, ResetIsOpenOnlyAwayFromTheDefaultTheme) {
    EXPECT_FALSE(ThemePage::resetEnabled(StripTheme::defaultTheme()));
    const std::vector<StripTheme> changed = {
        ThemePage::withStyle({}, Style::solid),
        ThemePage::withAppearance({}, StripTheme::Appearance::dark),
        ThemePage::withTint({}, StripTheme::GlassTint::none),
        ThemePage::withSelection({}, StripTheme::SelectionColor::system),
    };
    for (const auto& theme : changed) {
        EXPECT_TRUE(ThemePage::resetEnabled(theme));
    }
    // Choosing what is already chosen is the same theme.
    EXPECT_EQ(ThemePage::withTint({}, StripTheme::GlassTint::frost), StripTheme::defaultTheme());
}

}  // namespace
}  // namespace vz
