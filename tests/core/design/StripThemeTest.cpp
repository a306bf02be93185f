/*
 * Tests how a StripTheme's four choices are saved to and loaded from a defaults store, and what
 * the theme derives from them. Saving writes one raw string per key. Loading parses each key on
 * its own, so a bad or missing value falls back to that field's default without touching the
 * others. Raw strings must match exactly, with no case folding or trimming. The derived queries
 * decide when a style forces dark content and when the system appearance is followed.
 */
#include "core/design/StripTheme.hpp"

#include <gtest/gtest.h>

#include "core/base/MemoryDefaults.hpp"

namespace vz {
namespace {

using Style = StripTheme::Style;
using Appearance = StripTheme::Appearance;
using GlassTint = StripTheme::GlassTint;
using SelectionColor = StripTheme::SelectionColor;

// An empty store yields the default theme; its four fields are listed to pin the defaults
// themselves.
TEST(StripTheme, EmptyDomainLoadsTheDefault) {
    MemoryDefaults defaults;
    const StripTheme theme = StripTheme::load(defaults);
    EXPECT_EQ(theme, StripTheme::defaultTheme());
    EXPECT_EQ(theme.style, Style::tintedGlass);
    EXPECT_EQ(theme.appearance, Appearance::automatic);
    EXPECT_EQ(theme.glassTint, GlassTint::frost);
    EXPECT_EQ(theme.selection, SelectionColor::vuviduzoBlue);
}

// Every combination is saved to a fresh store and loaded back. 72 is the product of the four case
// counts, so adding a case changes this number.
TEST(StripTheme, EveryThemeRoundTrips) {
    int count = 0;
    for (auto style : Style::allCases()) {
        for (auto appearance : Appearance::allCases()) {
            for (auto tint : GlassTint::allCases()) {
                for (auto selection : SelectionColor::allCases()) {
                    MemoryDefaults defaults;
                    const StripTheme theme{style, appearance, tint, selection};
                    theme.save(defaults);
                    EXPECT_EQ(StripTheme::load(defaults), theme);
                    ++count;
                }
            }
        }
    }
    EXPECT_EQ(count, 72);
}

TEST(StripTheme, SavesTheFourRawValuesAndNothingElse) {
    MemoryDefaults defaults;
    StripTheme{Style::nightTerminal, Appearance::automatic, GlassTint::vuviduzoBlue,
               SelectionColor::system}
        .save(defaults);
    // The automatic appearance is stored as "auto", and the store holds exactly these four
    // entries.
    EXPECT_EQ(defaults.dictionaryRepresentation(),
              (DefaultsValue::Dictionary{
                  {"settings.v1.theme.style", "nightTerminal"},
                  {"settings.v1.theme.appearance", "auto"},
                  {"settings.v1.theme.glassTint", "vuviduzoBlue"},
                  {"settings.v1.theme.selection", "system"},
              }));
}

TEST(StripTheme, EachBadOrMissingKeyFallsBackOnItsOwn) {
    struct Case {
        const char* what;
        std::optional<DefaultsValue> style;
        Style expected;
    };
    // Style needs its exact raw string. Capitalised, padded, number and Boolean values are treated
    // like a missing key.
    const std::vector<Case> cases = {
        {"capitalised", DefaultsValue("NightTerminal"), Style::tintedGlass},
        {"a number", DefaultsValue(3), Style::tintedGlass},
        {"a Boolean", DefaultsValue(true), Style::tintedGlass},
        {"padded", DefaultsValue(" solid"), Style::tintedGlass},
        {"missing", std::nullopt, Style::tintedGlass},
        {"good", DefaultsValue("solid"), Style::solid},
    };
    for (const auto& c : cases) {
        MemoryDefaults defaults;
        if (c.style) {
            defaults.set(StripTheme::Key::style, *c.style);
        }
        // The other three keys hold valid non-default values, so the expectation shows that a bad
        // style does not reset them.
        defaults.set(StripTheme::Key::appearance, "dark");
        defaults.set(StripTheme::Key::glassTint, "none");
        defaults.set(StripTheme::Key::selection, "system");
        const StripTheme theme = StripTheme::load(defaults);
        EXPECT_EQ(theme, (StripTheme{c.expected, Appearance::dark, GlassTint::none,
                                     SelectionColor::system}))
            << c.what;
    }

    // Every key but style is bad here. Each falls back on its own, so style stays clearGlass while
    // the other three return to their defaults.
    MemoryDefaults mixed;
    mixed.set(StripTheme::Key::style, "clearGlass");
    mixed.set(StripTheme::Key::appearance, "Dark");
    mixed.set(StripTheme::Key::glassTint, 1.5);
    mixed.set(StripTheme::Key::selection, DefaultsValue::Array{"system"});
    EXPECT_EQ(StripTheme::load(mixed),
              (StripTheme{Style::clearGlass, Appearance::automatic, GlassTint::frost,
                          SelectionColor::vuviduzoBlue}));
}

TEST(StripTheme, RawValuesMatchExactly) {
    // fromRaw accepts only the exact stored string; other spellings and other cases give nullopt.
    EXPECT_EQ(Appearance::fromRaw("auto"), Appearance::automatic);
    EXPECT_EQ(Appearance::fromRaw("automatic"), std::nullopt);
    EXPECT_EQ(GlassTint::fromRaw("none"), GlassTint::none);
    EXPECT_EQ(SelectionColor::fromRaw("System"), std::nullopt);
    EXPECT_EQ(Style::fromRaw(""), std::nullopt);
}

TEST(StripTheme, TitlesAndNotes) {
    EXPECT_EQ(Style(Style::clearGlass).title(), "Clear glass");
    EXPECT_EQ(Style(Style::clearGlass).note(), "Over media only");
    EXPECT_EQ(Style(Style::nightTerminal).note(), "Always dark");
    EXPECT_EQ(Appearance(Appearance::automatic).title(), "Auto");
    EXPECT_EQ(GlassTint(GlassTint::vuviduzoBlue).title(), "Vuviduzo blue");
    EXPECT_EQ(SelectionColor(SelectionColor::system).title(), "System accent");
}

// Night terminal forces dark whatever the chosen appearance: darkAqua, forcedDark true, dark
// content even on a light system, and monospaced labels. Clear glass also forces dark but does not
// use monospaced labels.
TEST(StripTheme, AlwaysDarkStylesOverrideTheAppearance) {
    const StripTheme night{Style::nightTerminal, Appearance::light, GlassTint::frost,
                           SelectionColor::vuviduzoBlue};
    EXPECT_EQ(night.nsAppearance(), WindowAppearance::darkAqua);
    EXPECT_EQ(night.forcedDark(), true);
    EXPECT_TRUE(night.contentIsDark(false));
    EXPECT_TRUE(night.monospacedLabels());

    const StripTheme clear{Style::clearGlass, Appearance::light, GlassTint::frost,
                           SelectionColor::vuviduzoBlue};
    EXPECT_EQ(clear.forcedDark(), true);
    EXPECT_FALSE(clear.monospacedLabels());
}

// With automatic appearance nothing is forced: nsAppearance and forcedDark are nullopt, and
// contentIsDark follows its argument. A fixed appearance maps to aqua or darkAqua. A light choice
// reports light content even on a dark system, and a dark choice sets forcedDark.
TEST(StripTheme, AutoFollowsTheSystem) {
    const StripTheme solid{Style::solid, Appearance::automatic, GlassTint::frost,
                           SelectionColor::vuviduzoBlue};
    EXPECT_EQ(solid.nsAppearance(), std::nullopt);
    EXPECT_EQ(solid.forcedDark(), std::nullopt);
    EXPECT_TRUE(solid.contentIsDark(true));
    EXPECT_FALSE(solid.contentIsDark(false));
    EXPECT_FALSE(solid.monospacedLabels());

    StripTheme fixed = solid;
    fixed.appearance = Appearance::light;
    EXPECT_EQ(fixed.nsAppearance(), WindowAppearance::aqua);
    EXPECT_FALSE(fixed.contentIsDark(true));
    fixed.appearance = Appearance::dark;
    EXPECT_EQ(fixed.nsAppearance(), WindowAppearance::darkAqua);
    EXPECT_EQ(fixed.forcedDark(), true);
}

}  // namespace
}  // namespace vz
