/*
 * Tests the rule that turns a surface, the display settings and the strip theme into a glass look,
 * and the drawing built from that look. Glass::look is checked as one table over OS version,
 * reduce transparency, increased contrast and reduce motion. Glass::style and themeApplies give
 * the style actually drawn, and Glass::palette picks a StripPalette and decides whether a system
 * accent is adopted. Glass::drawing combines these from an Environment into layers, a border and a
 * palette, and buttonStyle chooses between glass and bordered button styles. The helpers fill
 * defaults so each case stays short.
 */
#include "core/design/Glass.hpp"

#include <gtest/gtest.h>

#include "platform/sim/SimDisplaySettings.hpp"

namespace vz::DesignTokens {
namespace {

using S = Glass::Surface;
using F = Glass::Fill;
using Style = StripTheme::Style;
using Tint = StripTheme::GlassTint;

// Always uses automatic appearance; tint defaults to frost and selection to vuviduzoBlue.
StripTheme theme(Style style, Tint tint = Tint::frost,
                 StripTheme::SelectionColor selection = StripTheme::SelectionColor::vuviduzoBlue) {
    return StripTheme{style, StripTheme::Appearance::automatic, tint, selection};
}

// Arguments follow the Glass::Settings field order: OS major version, then reduce transparency,
// increased contrast and reduce motion, all off unless given.
Glass::Settings settings(int os, bool rt = false, bool ic = false, bool rm = false) {
    return Glass::Settings{os, rt, ic, rm};
}

// Every look built here has the glass fill. Kind defaults to regular and tint colour to chrome, so
// usually only backing, tint amount, border and morphing vary between cases.
Glass::Look glassLook(double backing, double tint, bool border, bool morphs,
                      Glass::Kind kind = Glass::Kind::regular,
                      Glass::TintColor color = Glass::TintColor::chrome) {
    return Glass::Look{F::glass, backing, tint, border, morphs, kind, color};
}

TEST(GlassLook, TheRuleTable) {
    // The material look: full backing, no tint, no border, no morphing.
    const Glass::Look material{F::material, 1, 0, false, false};
    struct Case {
        const char* what;
        S surface;
        Glass::Settings settings;
        StripTheme theme;
        Glass::Look look;
    };
    // A tinted-glass strip on OS 26 gets tint 0.4 and no backing. Reduce motion turns morphing off
    // and changes nothing else. Clear glass swaps the tint for a 0.75 backing and the clear kind.
    // Solid, night terminal and any OS below 26 give an opaque look, whose flag is true only when
    // increased contrast is on. Controls use the material before glass but turn opaque under
    // reduce transparency. Increased contrast keeps clear glass but raises its backing to 0.92 and
    // adds a border.
    const std::vector<Case> cases = {
        {"tinted frost strip", S::strip, settings(26), theme(Style::tintedGlass),
         glassLook(0, 0.4, false, true)},
        {"reduce motion stops morphing", S::strip, settings(26, false, false, true),
         theme(Style::tintedGlass), glassLook(0, 0.4, false, false)},
        {"brand tint", S::toast, settings(26), theme(Style::tintedGlass, Tint::vuviduzoBlue),
         glassLook(0, 0.18, false, true, Glass::Kind::regular, Glass::TintColor::brand)},
        {"no tint", S::panel, settings(26), theme(Style::tintedGlass, Tint::none),
         glassLook(0, 0, false, true)},
        {"clear glass", S::strip, settings(26), theme(Style::clearGlass),
         glassLook(0.75, 0, false, true, Glass::Kind::clear)},
        {"solid", S::strip, settings(26), theme(Style::solid), Glass::Look::opaque(false)},
        {"night terminal", S::strip, settings(26), theme(Style::nightTerminal),
         Glass::Look::opaque(false)},
        {"before glass every floating surface is opaque", S::strip, settings(15),
         theme(Style::clearGlass), Glass::Look::opaque(false)},
        {"control before glass", S::control, settings(15), theme(Style::clearGlass), material},
        {"control with reduce transparency", S::control, settings(26, true),
         theme(Style::tintedGlass), Glass::Look::opaque(false)},
        {"preview always opaque", S::preview, settings(26), theme(Style::clearGlass),
         Glass::Look::opaque(false)},
        {"preview with contrast", S::preview, settings(26, false, true), theme(Style::clearGlass),
         Glass::Look::opaque(true)},
        {"contrast keeps clear glass, backed", S::panel, settings(26, false, true),
         theme(Style::clearGlass), glassLook(0.92, 0, true, true)},
        {"contrast with night terminal", S::panel, settings(26, false, true),
         theme(Style::nightTerminal), Glass::Look::opaque(true)},
        {"contrast with solid", S::panel, settings(26, false, true), theme(Style::solid),
         Glass::Look::opaque(true)},
        {"contrast with solid before glass", S::panel, settings(15, false, true),
         theme(Style::solid), Glass::Look::opaque(true)},
        {"night terminal with contrast before glass", S::strip, settings(15, false, true),
         theme(Style::nightTerminal), Glass::Look::opaque(true)},
        {"reduce transparency and contrast", S::toast, settings(26, true, true),
         theme(Style::tintedGlass), Glass::Look::opaque(true)},
        {"window with contrast", S::window, settings(26, false, true), theme(Style::solid),
         glassLook(0, 0, true, true)},
        {"window before glass", S::window, settings(25), theme(Style::tintedGlass),
         Glass::Look::opaque(false)},
        {"sidebar", S::sidebar, settings(26), theme(Style::clearGlass),
         glassLook(0, 0, false, true)},
        {"sidebar before glass", S::sidebar, settings(15), theme(Style::clearGlass),
         Glass::Look::opaque(false)},
    };
    for (const auto& c : cases) {
        // Streaming the case name labels each failure with its row.
        EXPECT_EQ(Glass::look(c.surface, c.settings, c.theme), c.look) << c.what;
    }
}

// For windows, controls, sidebars and previews every style and tint gives the same look as tinted
// glass. The strip theme therefore only changes surfaces such as strip, toast and panel.
TEST(GlassLook, TheThemeCountsOnlyForFloatingSurfaces) {
    for (S surface : {S::window, S::control, S::sidebar, S::preview}) {
        const auto reference = Glass::look(surface, settings(26), theme(Style::tintedGlass));
        for (Style style : Style::allCases()) {
            for (Tint tint : Tint::allCases()) {
                EXPECT_EQ(Glass::look(surface, settings(26), theme(style, tint)), reference);
            }
        }
    }
    // These two predicates sort surfaces into those drawn over other content and those taking
    // window colours; one example each way is checked.
    EXPECT_TRUE(Glass::overForeignContent(S::toast));
    EXPECT_FALSE(Glass::overForeignContent(S::window));
    EXPECT_TRUE(Glass::usesWindowColors(S::sidebar));
    EXPECT_FALSE(Glass::usesWindowColors(S::control));
}

// style() falls back to solid under reduce transparency, on OS 25 or lower, and for night terminal
// with increased contrast. Night terminal on OS 15 without increased contrast stays itself, while
// tinted glass on OS 25 becomes solid, so the fallback depends on the style.
TEST(GlassStyle, TheStyleReallyDrawn) {
    EXPECT_EQ(Glass::style(Style::clearGlass, settings(26, true)), Style::solid);
    EXPECT_EQ(Glass::style(Style::nightTerminal, settings(15)), Style::nightTerminal);
    EXPECT_EQ(Glass::style(Style::nightTerminal, settings(26, false, true)), Style::solid);
    EXPECT_EQ(Glass::style(Style::tintedGlass, settings(25)), Style::solid);
    EXPECT_EQ(Glass::style(Style::clearGlass, settings(26)), Style::clearGlass);
    // themeApplies needs OS 26 or later with both reduce transparency and increased contrast off.
    EXPECT_TRUE(Glass::themeApplies(settings(26)));
    EXPECT_FALSE(Glass::themeApplies(settings(25)));
    EXPECT_FALSE(Glass::themeApplies(settings(27, true)));
    EXPECT_FALSE(Glass::themeApplies(settings(27, false, true)));
}

// On OS 15, clear glass falls back to the light or dark palette according to the third argument,
// the dark flag; on OS 26 it gets the clear palette. Night terminal keeps its night palette under
// reduce transparency but becomes dark high contrast when increased contrast is on and dark is
// true.
TEST(GlassPalette, ChosenByContrastTransparencyAndStyle) {
    EXPECT_EQ(Glass::palette(theme(Style::clearGlass), settings(15), false, std::nullopt),
              StripPalette::light());
    EXPECT_EQ(Glass::palette(theme(Style::clearGlass), settings(15), true, std::nullopt),
              StripPalette::dark());
    EXPECT_EQ(Glass::palette(theme(Style::clearGlass), settings(26), false, std::nullopt),
              StripPalette::clear());
    EXPECT_EQ(Glass::palette(theme(Style::nightTerminal), settings(26, true), false, std::nullopt),
              StripPalette::night());
    EXPECT_EQ(
        Glass::palette(theme(Style::nightTerminal), settings(26, false, true), true, std::nullopt),
        StripPalette::darkHighContrast());
    EXPECT_EQ(Glass::palette(theme(Style::solid), settings(26), true, std::nullopt),
              StripPalette::dark());
}

// The fourth argument, the accent, is applied only when the theme's selection is system and
// increased contrast is off. In every other case the fixed palette comes back unchanged, even when
// an accent is supplied.
TEST(GlassPalette, SystemAccentOnlyWhenAskedAndWithoutIncreasedContrast) {
    const RGB blue(0x007AFFu);
    const auto system = StripTheme::SelectionColor::system;
    EXPECT_EQ(Glass::palette(theme(Style::solid, Tint::frost, system), settings(26), true, blue),
              StripPalette::dark().withSystemAccent(blue));
    EXPECT_EQ(
        Glass::palette(theme(Style::solid, Tint::frost, system), settings(26), true, blue).accent,
        blue);
    EXPECT_EQ(Glass::palette(theme(Style::solid), settings(26), true, blue), StripPalette::dark());
    EXPECT_EQ(Glass::palette(theme(Style::solid, Tint::frost, system), settings(26, false, true),
                             true, blue),
              StripPalette::darkHighContrast());
}

TEST(GlassPalette, ClearGlassGatesTheAccentOverALightBackground) {
    const auto system = StripTheme::SelectionColor::system;
    const auto clearTheme = theme(Style::clearGlass, Tint::frost, system);
    // composite weights the first colour by the alpha and the background by the rest, so dimmed is
    // the clear chrome at 0.75 over white. Clear glass measures the accent against this colour.
    const RGB dimmed = Glass::composite(StripPalette::clear().chrome, 0.75, RGB(1, 1, 1));

    // The system blue would be adopted by the clear palette itself, but is too dark against the
    // dimmed chrome over a white background.
    const RGB blue(0x007AFFu);
    // These preconditions show that the refusal below comes from Glass::palette's own gate:
    // withSystemAccent alone would have adopted this accent.
    ASSERT_NE(StripPalette::clear().withSystemAccent(blue), StripPalette::clear());
    ASSERT_LT(RGB::contrast(blue, dimmed), 3.0);
    // A contrast under 3.0 against dimmed leaves the clear palette whole.
    EXPECT_EQ(Glass::palette(clearTheme, settings(26), false, blue), StripPalette::clear());

    // A lighter accent passes the gate and is adopted.
    const RGB pale(0x83BCFFu);
    ASSERT_GE(RGB::contrast(pale, dimmed), 3.0);
    const StripPalette adopted = Glass::palette(clearTheme, settings(26), false, pale);
    EXPECT_EQ(adopted, StripPalette::clear().withSystemAccent(pale));
    // Adoption changes the selection as well as the accent.
    EXPECT_NE(adopted.selection, StripPalette::clear().selection);

    // Without an accent there is nothing to gate.
    EXPECT_EQ(Glass::palette(clearTheme, settings(26), false, std::nullopt), StripPalette::clear());
}

TEST(Glass, CompositeAndBrandBlue) {
    // Worked: each channel is 0 * 0.75 + 1 * (1 - 0.75) = 0.25.
    EXPECT_EQ(Glass::composite(RGB(0, 0, 0), 0.75, RGB(1, 1, 1)), RGB(0.25, 0.25, 0.25));
    // brandBlue gives one colour when dark is true and another when it is false.
    EXPECT_EQ(Glass::brandBlue(true), RGB(0x5AA2FFu));
    EXPECT_EQ(Glass::brandBlue(false), RGB(0x2F7CF6u));
}

// current() reads the display on each call, so the second call sees the three flags set after the
// first. runningOS reports the same major version.
TEST(GlassSettings, ReadFromTheDisplayAtEachCall) {
    SimDisplaySettings display;
    display.setOSMajorVersion(15);
    EXPECT_EQ(Glass::Settings::current(display), settings(15));
    display.setReduceTransparency(true);
    display.setIncreaseContrast(true);
    display.setReduceMotion(true);
    EXPECT_EQ(Glass::Settings::current(display), settings(15, true, true, true));
    EXPECT_EQ(Glass::Settings::runningOS(display), 15);
}

// A dark tinted-glass strip in the default environment gets two layers. The first is the glass
// effect tinted with the dark brand blue at 0.18; the second is the dark chrome at the look's
// backing of 0. The border uses chromeBorder.
TEST(GlassDrawing, TintedGlassOnANewSystem) {
    Glass::Environment env;
    env.dark = true;
    env.theme = theme(Style::tintedGlass, Tint::vuviduzoBlue);
    const auto d = Glass::drawing(S::strip, env);
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].type, Glass::Layer::Type::glassEffect);
    EXPECT_EQ(d.layers[0].paint, Glass::Paint::color(Glass::brandBlue(true), 0.18));
    EXPECT_EQ(d.layers[1].paint, Glass::Paint::color(StripPalette::dark().chrome, 0));
    EXPECT_EQ(d.border, Glass::Paint::color(StripPalette::dark().chromeBorder));
}

// glassFallback forces OS 25 settings, which gives an opaque strip filled with the light chrome.
// Adding glassPicture restores OS 26 and draws two colour layers instead: chrome at 0.55, then
// chrome at the frost tint of 0.4.
TEST(GlassDrawing, FallbackIsOpaqueUnlessRenderingAPicture) {
    Glass::Environment env;
    env.glassFallback = true;
    auto d = Glass::drawing(S::strip, env);
    EXPECT_EQ(d.settings.osMajor, 25);
    EXPECT_EQ(d.look, Glass::Look::opaque(false));
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].paint, Glass::Paint::color(StripPalette::light().chrome));

    env.glassPicture = true;  // frosted layers: chrome behind, the frost tint over it
    d = Glass::drawing(S::strip, env);
    EXPECT_EQ(d.settings.osMajor, 26);
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].paint, Glass::Paint::color(StripPalette::light().chrome, 0.55));
    EXPECT_EQ(d.layers[1].paint, Glass::Paint::color(StripPalette::light().chrome, 0.4));
}

// Increased contrast with clear glass gives the light high-contrast palette. The second layer
// carries the 0.92 backing, and the border takes the label colour instead of chromeBorder.
TEST(GlassDrawing, IncreasedContrastBordersInTheLabelColour) {
    Glass::Environment env;
    env.increasedContrast = true;
    env.theme = theme(Style::clearGlass);
    const auto d = Glass::drawing(S::panel, env);
    EXPECT_EQ(d.palette, StripPalette::lightHighContrast());
    EXPECT_EQ(d.layers[1].paint, Glass::Paint::color(d.palette.chrome, 0.92));
    EXPECT_EQ(d.border, Glass::Paint::color(d.palette.label));
}

// Despite night terminal, a blue tint and a system accent, the window gets the light palette and
// an untinted, unbacked glass look.
TEST(GlassDrawing, WindowsIgnoreTheStripTheme) {
    Glass::Environment env;
    env.theme = theme(Style::nightTerminal, Tint::vuviduzoBlue, StripTheme::SelectionColor::system);
    env.systemAccent = RGB(0x007AFFu);
    const auto d = Glass::drawing(S::window, env);
    EXPECT_EQ(d.palette, StripPalette::light());
    EXPECT_EQ(d.look, glassLook(0, 0, false, true));
}

TEST(GlassDrawing, Sidebar) {
    Glass::Environment env;
    // By default the sidebar is an untinted glass effect plus a second layer, edged with the
    // separator paint.
    auto d = Glass::drawing(S::sidebar, env);
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].type, Glass::Layer::Type::glassEffect);
    EXPECT_EQ(d.layers[0].paint, Glass::Paint::transparent());  // untinted
    EXPECT_EQ(d.border, Glass::Paint::separator());

    env.runningOS = 15;  // without glass: no background and no border
    d = Glass::drawing(S::sidebar, env);
    EXPECT_TRUE(d.layers.empty());
    EXPECT_EQ(d.border, std::nullopt);

    env.increasedContrast = true;  // a bordered sidebar keeps a clear fill and the label border
    d = Glass::drawing(S::sidebar, env);
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].paint, Glass::Paint::transparent());
    EXPECT_EQ(d.border, Glass::Paint::color(d.palette.label));
}

TEST(GlassDrawing, ControlsBeforeGlassUseTheMaterial) {
    Glass::Environment env;
    env.runningOS = 14;
    // OS 14 is below the glass threshold, so the control draws a single regular-material layer and
    // keeps a border.
    const auto d = Glass::drawing(S::control, env);
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].type, Glass::Layer::Type::regularMaterial);
    EXPECT_TRUE(d.border.has_value());
}

// The glass button styles need every condition at once: no reduce transparency, no increased
// contrast, no fallback, OS 26 or later, and glassButtonStylesAvailable. The loop breaks one
// condition at a time and expects the bordered styles each time. The Boolean argument selects the
// prominent variant.
TEST(GlassButtons, GlassStylesOnlyWhereGlassIsAllowed) {
    Glass::Environment env;
    EXPECT_EQ(Glass::buttonStyle(true, env), Glass::ButtonStyle::glassProminent);
    EXPECT_EQ(Glass::buttonStyle(false, env), Glass::ButtonStyle::glass);
    for (auto change : std::vector<std::function<void(Glass::Environment&)>>{
             [](auto& e) { e.reduceTransparency = true; },
             [](auto& e) { e.increasedContrast = true; }, [](auto& e) { e.glassFallback = true; },
             [](auto& e) { e.runningOS = 25; },
             [](auto& e) { e.glassButtonStylesAvailable = false; }}) {
        // A fresh Environment each round keeps one change from carrying into the next case.
        Glass::Environment fallback;
        change(fallback);
        EXPECT_EQ(Glass::buttonStyle(true, fallback), Glass::ButtonStyle::borderedProminent);
        EXPECT_EQ(Glass::buttonStyle(false, fallback), Glass::ButtonStyle::bordered);
    }
}

}  // namespace
}  // namespace vz::DesignTokens
