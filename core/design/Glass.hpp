#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/design/RGB.hpp"
#include "core/design/StripPalette.hpp"
#include "core/design/StripTheme.hpp"
#include "platform/api/DisplaySettings.hpp"

namespace vz::DesignTokens {

// How every background surface is drawn: as the system's live glass (home platform 26 and later),
// as the regular material, or as an opaque colour; how much chrome lies under the glass, its
// tint, and whether it gets the high-contrast border. Pure functions of the kind of surface, the
// platform version, the accessibility display options and, for the surfaces that float over
// other apps, the strip theme.
struct Glass {
    static constexpr int firstOS = 26;
    static constexpr double tint = 0.4;  // frost tint strength
    static constexpr double backingHighContrast =
        0.92;                                     // chrome under glass with Increase Contrast
    static constexpr double clearDim = 0.75;      // chrome under clear glass
    static constexpr double brandTint = 0.18;     // brand-blue tint strength
    static constexpr double pictureFrost = 0.55;  // chrome of a glass look rendered into a picture

    enum class Surface { strip, toast, panel, window, control, sidebar, preview };
    static constexpr std::array<Surface, 7> allSurfaces() {
        return {Surface::strip,   Surface::toast,   Surface::panel,  Surface::window,
                Surface::control, Surface::sidebar, Surface::preview};
    }
    // The surfaces that float over other apps' windows and follow the strip theme.
    static constexpr bool overForeignContent(Surface s) {
        return s == Surface::strip || s == Surface::toast || s == Surface::panel;
    }
    // Drawn with the system's separator colour and no fill of its own.
    static constexpr bool usesWindowColors(Surface s) { return s == Surface::sidebar; }

    enum class Fill { glass, material, opaque };
    enum class Kind { regular, clear };
    enum class TintColor { chrome, brand };

    // The decision for one surface.
    struct Look {
        Fill fill = Fill::opaque;
        // Opacity of the chrome laid under glass; 1 for opaque and material looks.
        double backing = 1;
        // Opacity of the tint given to the glass; 0 is untinted.
        double tint = 0;
        // The border is drawn in the label colour (high contrast) instead of the chrome border.
        bool border = false;
        // Whether the glass may morph between shapes (never under Reduce Motion).
        bool morphs = false;
        Kind kind = Kind::regular;
        TintColor tintColor = TintColor::chrome;

        static constexpr Look opaque(bool border) {
            return Look{Fill::opaque, 1, 0, border, false};
        }
        bool operator==(const Look&) const = default;
    };

    struct Settings {
        int osMajor = firstOS;
        bool reduceTransparency = false;
        bool increaseContrast = false;
        bool reduceMotion = false;

        // The major version of the running platform.
        static int runningOS(const DisplaySettings& display);
        // The running platform and its three display options, read at each call.
        static Settings current(const DisplaySettings& display);

        bool operator==(const Settings&) const = default;
    };

    static Look look(Surface surface, const Settings& settings, const StripTheme& theme);
    // The palette a surface draws with (the system accent adopted when the theme asks for it and
    // Increase Contrast is off).
    static StripPalette palette(const StripTheme& theme, const Settings& settings, bool dark,
                                const std::optional<RGB>& systemAccent);
    // The style that is really drawn.
    static StripTheme::Style style(StripTheme::Style style, const Settings& settings);
    // Whether the theme's glass choice can be shown at all.
    static bool themeApplies(const Settings& settings);
    // The colour laid at opacity `backing` over `over`, channel by channel.
    static RGB composite(const RGB& color, double backing, const RGB& over);
    static RGB brandBlue(bool dark);

    // ---- Drawing a surface -------------------------------------------------------------------

    // What a view reads from its surroundings to draw a surface.
    struct Environment {
        bool dark = false;
        bool increasedContrast = false;
        bool reduceTransparency = false;
        bool reduceMotion = false;
        // Draw as on a system without glass.
        bool glassFallback = false;
        // Rendering into a picture: glass looks become frosted colour layers.
        bool glassPicture = false;
        StripTheme theme;
        std::optional<RGB> systemAccent;
        int runningOS = firstOS;
        // Whether the system offers its glass button styles.
        bool glassButtonStylesAvailable = true;
    };

    // A colour as drawn: a palette colour at an opacity, nothing, or the system's separator.
    struct Paint {
        enum class Source { rgb, transparent, separator };
        Source source = Source::rgb;
        RGB rgb;
        double opacity = 1;

        static Paint color(const RGB& rgb, double opacity = 1) {
            return {Source::rgb, rgb, opacity};
        }
        static Paint transparent() { return {Source::transparent, RGB(), 0}; }
        static Paint separator() { return {Source::separator, RGB(), 1}; }
        bool operator==(const Paint&) const = default;
    };

    // One background behind the content, filling the whole shape.
    struct Layer {
        enum class Type { color, regularMaterial, glassEffect };
        Type type = Type::color;
        // The colour of a colour layer; the tint of a glass effect (opacity 0: untinted).
        Paint paint;
        Kind glassKind = Kind::regular;
        bool operator==(const Layer&) const = default;
    };

    // How one surface is drawn: its backgrounds from back to front, then the border (1 point,
    // inside the shape's outline); no border when the content is drawn alone.
    struct Drawing {
        Settings settings;
        Look look;
        StripPalette palette;
        std::vector<Layer> layers;
        std::optional<Paint> border;
    };
    static Drawing drawing(Surface surface, const Environment& environment);

    enum class ButtonStyle { bordered, borderedProminent, glass, glassProminent };
    // The style of buttons on glass: the system's glass styles where glass is allowed, the
    // bordered styles elsewhere (also under Increase Contrast, for their firmer outlines).
    static ButtonStyle buttonStyle(bool prominent, const Environment& environment);
};

}  // namespace vz::DesignTokens
