#pragma once

#include <array>
#include <optional>

#include "core/design/RGB.hpp"
#include "core/design/StripButtonState.hpp"
#include "core/design/StripTheme.hpp"

namespace vz {

// The strip's seventeen colour roles. Six palettes are fixed (light and dark, each with an
// increased-contrast form, and one each for the clear-glass and night-terminal styles); the roles
// from danger on default to the light palette's values.
class StripPalette {
  public:
    RGB chrome;
    RGB chromeBorder;
    RGB buttonFill;
    RGB hoverFill;
    RGB pressedFill;
    std::optional<RGB> buttonBorder;  // none: a button face has no outline
    RGB label;
    RGB dimmedLabel;
    RGB secondaryLabel;
    RGB danger = RGB(0xC4000Fu);
    RGB warning = RGB(0xB02E00u);
    RGB success = RGB(0x1C7A33u);
    RGB dangerFill = RGB(0xC4000Fu);
    RGB dangerPressedFill = RGB(0x9E000Cu);
    RGB onDanger = RGB(0xFFFFFFu);
    RGB accent = RGB(0x1768CEu);
    RGB selection = RGB(0xD4E8FFu);

    static const StripPalette& light();
    static const StripPalette& lightHighContrast();
    static const StripPalette& dark();
    static const StripPalette& darkHighContrast();
    static const StripPalette& clear();
    static const StripPalette& night();
    // Strengths of the accent washed into the chrome for a selection, strongest first.
    static constexpr std::array<double, 5> accentWashes{0.32, 0.26, 0.2, 0.15, 0.1};

    // One of the four light and dark palettes.
    static const StripPalette& palette(bool dark, bool increasedContrast);
    // The palette a theme style is drawn with: increased contrast overrides every style; tinted
    // glass and solid follow dark; clear glass and night terminal have their own.
    static const StripPalette& palette(StripTheme::Style style, bool dark, bool increasedContrast);

    // Lookups by button state.
    const RGB& surface(StripButtonState state) const;
    std::optional<RGB> fill(StripButtonState state) const;
    const RGB& text(StripButtonState state) const;
    const RGB& secondaryText(StripButtonState state) const;

    // The palette with the system accent adopted where it stays readable: the accent must reach
    // 3 against the chrome and the button face, and the first wash of it into the chrome that
    // keeps the label and secondary text at 4.5 and the accent at 3 becomes the selection.
    // Otherwise (or without an accent) the palette unchanged.
    StripPalette withSystemAccent(const std::optional<RGB>& accent) const;

    bool operator==(const StripPalette&) const = default;
};

}  // namespace vz
