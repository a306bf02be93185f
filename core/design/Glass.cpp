/*
 * Turns display settings, the running system and the strip theme into how a surface is drawn. look
 * chooses the fill kind (opaque, material or glass), backing, tint and border from the surface,
 * accessibility settings and style; style and themeApplies report how the user's theme survives
 * those settings; palette chooses the colours. drawing ties these together: it adjusts the
 * settings and theme for the environment, calls palette and then look with the same values, and
 * turns their result into layers and a border. buttonStyle picks glass or bordered buttons from
 * the same environment.
 */
#include "core/design/Glass.hpp"

namespace vz::DesignTokens {

int Glass::Settings::runningOS(const DisplaySettings& display) {
    return display.osMajorVersion();
}

Glass::Settings Glass::Settings::current(const DisplaySettings& display) {
    return {runningOS(display), display.reduceTransparency(), display.increaseContrast(),
            display.reduceMotion()};
}

Glass::Look Glass::look(Surface surface, const Settings& settings, const StripTheme& theme) {
    const bool rt = settings.reduceTransparency;
    const bool ic = settings.increaseContrast;
    const bool morphs = !settings.reduceMotion;
    const bool floating = overForeignContent(surface);
    const StripTheme::Style style = theme.style;

    // Order matters: each early return below overrides the style. Preview is always opaque, and
    // with Reduce Transparency every surface, floating or not, is opaque too.
    if (surface == Surface::preview) {
        return Look::opaque(ic);
    }
    if (!floating && rt) {
        return Look::opaque(ic);
    }
    if (floating && rt) {  // every style, solid included
        return Look::opaque(ic);
    }
    // With Increase Contrast, solid and night-terminal surfaces over foreign content stay opaque
    // with a border; the other styles go on to the glass path below.
    if (floating && style == StripTheme::Style::solid && ic) {
        return Look::opaque(ic);
    }
    if (floating && style == StripTheme::Style::nightTerminal && ic) {
        return Look::opaque(true);
    }
    // Before glass exists, controls get a material with full backing and every other surface is
    // opaque.
    if (settings.osMajor < firstOS) {
        if (surface == Surface::control) {
            return Look{Fill::material, 1, 0, ic, false};
        }
        return Look::opaque(ic);
    }
    // Surfaces not over foreign content get plain glass with no backing or tint, whatever the
    // style.
    if (!floating) {
        return Look{Fill::glass, 0, 0, ic, morphs};
    }
    // High-contrast glass gets a stronger backing and a border.
    if (ic) {
        return Look{Fill::glass, backingHighContrast, 0, true, morphs};
    }
    switch (style) {
        case StripTheme::Style::solid:
        case StripTheme::Style::nightTerminal:
            return Look::opaque(false);
        case StripTheme::Style::clearGlass:
            return Look{Fill::glass, clearDim, 0, false, morphs, Kind::clear};
        case StripTheme::Style::tintedGlass:
            break;
    }
    switch (theme.glassTint) {
        case StripTheme::GlassTint::vuviduzoBlue:
            return Look{Fill::glass, 0, brandTint, false, morphs, Kind::regular, TintColor::brand};
        case StripTheme::GlassTint::frost:
            return Look{Fill::glass, 0, tint, false, morphs};
        case StripTheme::GlassTint::none:
            return Look{Fill::glass, 0, 0, false, morphs};
    }
    // Reached only for a tint value outside the three cases; it is drawn as frost.
    return Look{Fill::glass, 0, tint, false, morphs};
}

StripTheme::Style Glass::style(StripTheme::Style style, const Settings& settings) {
    // Increase Contrast forces solid for every style.
    if (settings.increaseContrast) {
        return StripTheme::Style::solid;
    }
    // Reduce Transparency or a system before glass keeps night terminal and turns every other
    // style solid.
    if (settings.reduceTransparency || settings.osMajor <= firstOS - 1) {
        return style == StripTheme::Style::nightTerminal
                   ? style
                   : StripTheme::Style(StripTheme::Style::solid);
    }
    return style;
}

bool Glass::themeApplies(const Settings& settings) {
    return settings.osMajor >= firstOS && !settings.reduceTransparency &&
           !settings.increaseContrast;
}

// Per-channel linear blend: backing 1 gives the colour, 0 gives what lies under it; a channel of
// 0.2 at backing 0.5 over 1 gives 0.6.
RGB Glass::composite(const RGB& color, double backing, const RGB& over) {
    return RGB(color.red * backing + over.red * (1 - backing),
               color.green * backing + over.green * (1 - backing),
               color.blue * backing + over.blue * (1 - backing));
}

RGB Glass::brandBlue(bool dark) {
    return dark ? RGB(0x5AA2FFu) : RGB(0x2F7CF6u);
}

StripPalette Glass::palette(const StripTheme& theme, const Settings& settings, bool dark,
                            const std::optional<RGB>& systemAccent) {
    // Increase Contrast returns the high-contrast palette, ignoring the theme and the system
    // accent.
    if (settings.increaseContrast) {
        return StripPalette::palette(dark, true);
    }
    const bool nightTerminal = theme.style == StripTheme::Style::nightTerminal;
    bool clear = false;
    StripPalette chosen;
    if (settings.reduceTransparency || settings.osMajor < firstOS) {
        chosen = nightTerminal ? StripPalette::night() : StripPalette::palette(dark, false);
    } else if (theme.style == StripTheme::Style::clearGlass) {
        chosen = StripPalette::clear();
        clear = true;
    } else if (nightTerminal) {
        chosen = StripPalette::night();
    } else {
        chosen = StripPalette::palette(dark, false);
    }
    // Any selection colour other than system keeps the chosen palette's own selection colour.
    if (theme.selection != StripTheme::SelectionColor::system) {
        return chosen;
    }
    if (clear && systemAccent) {
        // Clear glass shows what lies behind it: the accent must also hold against the dimmed
        // chrome over the lightest background.
        const RGB dimmed = composite(chosen.chrome, clearDim, RGB(1, 1, 1));
        // An accent under 3:1 against that dimmed chrome is dropped and the clear palette is kept
        // as it is.
        if (RGB::contrast(*systemAccent, dimmed) < 3) {
            return chosen;
        }
    }
    return chosen.withSystemAccent(systemAccent);
}

Glass::Drawing Glass::drawing(Surface surface, const Environment& env) {
    Drawing d;
    // A glass fallback without glassPicture reports the system just before glass, so palette and
    // look take their pre-glass paths; the real runningOS is still checked below before drawing a
    // glass effect.
    d.settings = {env.glassFallback && !env.glassPicture ? firstOS - 1 : env.runningOS,
                  env.reduceTransparency, env.increasedContrast, env.reduceMotion};
    StripTheme theme = env.theme;
    if (!overForeignContent(surface)) {
        // Surfaces not over foreign content always use the default theme, whatever the user
        // picked.
        theme = StripTheme{};  // tinted glass, frost, and never the system accent
    }
    d.palette = palette(theme, d.settings, env.dark, env.systemAccent);
    d.look = look(surface, d.settings, theme);

    const bool sidebar = surface == Surface::sidebar;
    const Paint fillColor = sidebar ? Paint::transparent() : Paint::color(d.palette.chrome);
    const Paint borderColor = sidebar ? Paint::separator() : Paint::color(d.palette.chromeBorder);
    // When look asks for a border, the stroke uses the label colour instead of the chrome border
    // colour.
    const Paint stroke = d.look.border ? Paint::color(d.palette.label) : borderColor;
    const RGB tintColor =
        d.look.tintColor == TintColor::brand ? brandBlue(env.dark) : d.palette.chrome;

    switch (d.look.fill) {
        case Fill::material:
            d.layers = {{Layer::Type::regularMaterial, Paint::transparent()}};
            d.border = stroke;
            return d;
        case Fill::glass:
            if (env.glassPicture) {
                // A zero backing becomes pictureFrost, so the picture path always has some chrome
                // under the tint layer.
                const double backing = d.look.backing == 0 ? pictureFrost : d.look.backing;
                d.layers = {{Layer::Type::color, Paint::color(d.palette.chrome, backing)},
                            {Layer::Type::color, Paint::color(tintColor, d.look.tint)}};
                d.border = stroke;
                return d;
            }
            // The glass effect layer is drawn only where the running system has it; otherwise the
            // break falls through to the opaque drawing.
            if (env.runningOS >= firstOS) {
                const Paint glassTint =
                    d.look.tint > 0 ? Paint::color(tintColor, d.look.tint) : Paint::transparent();
                d.layers = {{Layer::Type::glassEffect, glassTint, d.look.kind},
                            {Layer::Type::color, Paint::color(d.palette.chrome, d.look.backing)}};
                d.border = stroke;
                return d;
            }
            break;  // glass on a system without it: drawn as opaque
        case Fill::opaque:
            break;
    }
    // A borderless sidebar gets no fill layer and no border set here, so its content shows alone.
    if (sidebar && !d.look.border) {
        return d;  // the content alone
    }
    d.layers = {{Layer::Type::color, fillColor}};
    d.border = stroke;
    return d;
}

Glass::ButtonStyle Glass::buttonStyle(bool prominent, const Environment& env) {
    // Any one of these conditions gives the bordered styles instead of glass.
    const bool fallBack = env.reduceTransparency || env.increasedContrast || env.glassFallback ||
                          env.runningOS < firstOS || !env.glassButtonStylesAvailable;
    if (fallBack) {
        return prominent ? ButtonStyle::borderedProminent : ButtonStyle::bordered;
    }
    return prominent ? ButtonStyle::glassProminent : ButtonStyle::glass;
}

}  // namespace vz::DesignTokens
