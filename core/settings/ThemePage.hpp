#pragma once

#include <optional>
#include <string>

#include "core/base/Size.hpp"
#include "core/design/RGB.hpp"
#include "core/design/StripTheme.hpp"
#include "core/settings/ThemeScene.hpp"

namespace vz {

// The rules and texts of the settings window's Theme page: the sizes of its style cards and its
// live preview for the width it is given, which options are open under the display settings and
// the chosen style, the note that says when the system overrules the theme, and the scenes its
// pictures draw. The page keeps no theme of its own: each choice assigns a whole new theme to
// the model's preferences.
struct ThemePage {
    ThemePage() = delete;

    // The width the page assumes until it is measured.
    static constexpr double startWidth = 560;
    static constexpr double insetH = 32;
    static constexpr double insetTop = 12;
    static constexpr double minContentWidth = 496;
    static constexpr double maxContentWidth = 1600;
    static constexpr double cardGap = 10;
    // A style card's reference size, and the card and preview limits.
    static constexpr Size cardReference{116, 70};
    static constexpr double maxCardHeight = 110;
    static constexpr Size previewReference{496, 164};
    static constexpr double maxPreviewHeight = 240;
    static constexpr int previewKeys = 5;
    static constexpr int cardKeys = 2;
    static constexpr const char* sceneTag = "Browser preset";

    // What the page lays out for a width.
    struct Layout {
        // The content's width.
        double width = 0;
        Size card;
        Size preview;
        double previewScale = 0;
        // The scale a style card's strip is drawn at.
        double cardScale = 0;
        bool operator==(const Layout&) const = default;
    };
    static Layout layout(double available);
    // The preview gives way to a window too short for the page: its height (and the scale of its
    // strip) shrinks to the room left for it, never below `minPreviewHeight` nor above what the
    // width gives, so that the page's last row shows without scrolling.
    static constexpr double minPreviewHeight = 120;
    static Layout fitted(Layout layout, double previewRoom);

    // What the system lets the page show.
    struct Display {
        bool increasedContrast = false;
        bool reduceTransparency = false;
        // The major version the glass rules compare with.
        int runningOS = 26;
        // Whether this system draws glass at all; where it cannot, every style stays solid.
        bool drawsGlass = true;
        bool operator==(const Display&) const = default;
    };
    // Glass can show: no Increase Contrast, no Reduce Transparency, a version with glass, and a
    // system that draws it.
    static bool glassAvailable(const Display& display);

    // ---- Texts -----------------------------------------------------------------------------

    static constexpr const char* styleHeading = "Style";
    static constexpr const char* previewHeading = "Preview";
    static constexpr const char* previewCaption = "Live: follows every choice on this page";
    static constexpr const char* appearanceTitle = "Appearance";
    static constexpr const char* tintTitle = "Glass tint";
    static constexpr const char* tintHelp = "Tinted glass only";
    static constexpr const char* selectionTitle = "Selection colour";
    static constexpr const char* selectionHelp = "Ring and selected keys; label text never changes";
    static constexpr const char* selectionLocked = "Set by Increase Contrast.";
    static constexpr const char* reset = "Reset";
    static constexpr const char* showOnScreen = "Show on Screen";
    static constexpr const char* showOnScreenHelp =
        "Shows the real strip with this theme for a few seconds.";

    // The appearance picker is closed while the style is always dark; its tooltip then says so
    // ("Clear glass is always dark.").
    static bool appearanceEnabled(const StripTheme& theme);
    static std::optional<std::string> appearanceTooltip(const StripTheme& theme);
    // The glass tints apply only to tinted glass, and only where glass can show.
    static bool tintsEnabled(const StripTheme& theme, const Display& display);
    // Increase Contrast sets the selection colour.
    static bool selectionEnabled(const Display& display);
    static std::optional<std::string> selectionTooltip(const Display& display);
    // The note beside the buttons: when glass shows, what always wins over it; else why the
    // strip stays solid.
    static std::string note(const Display& display);
    // "Reset" is closed while the theme is the default one.
    static bool resetEnabled(const StripTheme& theme);

    // "Clear glass, Over media only".
    static std::string cardLabel(StripTheme::Style style);
    // "Preview of the strip, Tinted glass".
    static std::string previewLabel(const StripTheme& theme);
    // "Glass tint Frost".
    static std::string tintLabel(StripTheme::GlassTint tint);

    // ---- Pictures --------------------------------------------------------------------------

    static ThemeScene previewScene(const StripTheme& theme, const Layout& layout);
    // A style card pictures its own style with the current appearance, tint and selection.
    static ThemeScene cardScene(StripTheme::Style style, const StripTheme& theme,
                                const Layout& layout);
    // The brand blue of rings and the "Vuviduzo blue" swatch.
    static RGB brandBlue(bool dark);

    // ---- Choices ---------------------------------------------------------------------------

    static StripTheme withStyle(StripTheme theme, StripTheme::Style style);
    static StripTheme withAppearance(StripTheme theme, StripTheme::Appearance appearance);
    static StripTheme withTint(StripTheme theme, StripTheme::GlassTint tint);
    static StripTheme withSelection(StripTheme theme, StripTheme::SelectionColor selection);
};

}  // namespace vz
