/*
 * Builds each fixed strip palette once, as a function-local static, copying the shared roles from
 * the window colour set of the matching scheme and contrast and setting the strip-only roles to
 * fixed colours. Palette selection maps a theme style, a scheme and the contrast setting onto one
 * of these, with increased contrast overriding the style. Per-state lookups choose the button fill
 * and label roles. withSystemAccent returns a copy carrying the system accent and a derived
 * selection colour only when every contrast check passes. The returned references point at static
 * storage, so they stay valid for the rest of the program.
 */
#include "core/design/StripPalette.hpp"

#include "core/design/ZezizIdu.hpp"

namespace vz {

namespace {

using Colors = DesignTokens::ZezizIdu::Colors;

// The roles the light and dark palettes share with the window palette of the same scheme and
// contrast.
StripPalette fromWindow(const Colors& window) {
    // Roles not set here keep their member defaults until the caller overwrites them: the hover
    // and pressed fills, button border, dimmed label, and danger onward.
    StripPalette p;
    p.chrome = window.canvas;
    p.chromeBorder = window.line;
    p.buttonFill = window.surface;
    p.label = window.ink;
    p.secondaryLabel = window.secondary;
    p.accent = window.accent;
    p.selection = window.selection;
    return p;
}

}  // namespace

const StripPalette& StripPalette::light() {
    // C++ runs this initialiser once, even when first calls happen concurrently, so every caller
    // gets the same object.
    static const StripPalette palette = [] {
        StripPalette p = fromWindow(Colors::light());
        p.hoverFill = RGB(0xDCEAFAu);
        p.pressedFill = RGB(0xC6DBF3u);
        p.buttonBorder = RGB(0xC9D6E6u);
        p.dimmedLabel = RGB(0x6A7C91u);
        p.danger = RGB(0xC4000Fu);
        p.warning = RGB(0xB02E00u);
        p.success = RGB(0x1C7A33u);
        p.dangerFill = RGB(0xC4000Fu);
        p.dangerPressedFill = RGB(0x9E000Cu);
        p.onDanger = RGB(0xFFFFFFu);
        return p;
    }();
    return palette;
}

const StripPalette& StripPalette::lightHighContrast() {
    static const StripPalette palette = [] {
        StripPalette p = fromWindow(Colors::lightHighContrast());
        p.hoverFill = RGB(0xD9E6F5u);
        p.pressedFill = RGB(0xBCD2ECu);
        p.buttonBorder = RGB(0x50647Bu);
        p.dimmedLabel = RGB(0x4A5B70u);
        p.danger = RGB(0xA8000Eu);
        p.warning = RGB(0x952600u);
        p.success = RGB(0x145A26u);
        p.dangerFill = RGB(0xA8000Eu);
        p.dangerPressedFill = RGB(0x85000Bu);
        p.onDanger = RGB(0xFFFFFFu);
        return p;
    }();
    return palette;
}

const StripPalette& StripPalette::dark() {
    static const StripPalette palette = [] {
        StripPalette p = fromWindow(Colors::dark());
        p.hoverFill = RGB(0x284262u);
        p.pressedFill = RGB(0x355378u);
        p.buttonBorder = RGB(0x2E4461u);
        p.dimmedLabel = RGB(0x8A9DB5u);
        p.danger = RGB(0xFF7A70u);
        p.warning = RGB(0xFFA526u);
        p.success = RGB(0x34D15Au);
        p.dangerFill = RGB(0xC4141Fu);
        p.dangerPressedFill = RGB(0xA0101Au);
        p.onDanger = RGB(0xFFFFFFu);
        return p;
    }();
    return palette;
}

const StripPalette& StripPalette::darkHighContrast() {
    static const StripPalette palette = [] {
        StripPalette p = fromWindow(Colors::darkHighContrast());
        p.hoverFill = RGB(0x2C4566u);
        p.pressedFill = RGB(0x3D5C84u);
        p.buttonBorder = RGB(0x8FA3BDu);
        p.dimmedLabel = RGB(0xA9BAD0u);
        p.danger = RGB(0xFF8C84u);
        p.warning = RGB(0xFFB340u);
        p.success = RGB(0x5BE07Au);
        p.dangerFill = RGB(0xB0101Au);
        p.dangerPressedFill = RGB(0x900D15u);
        p.onDanger = RGB(0xFFFFFFu);
        return p;
    }();
    return palette;
}

// Not derived from any window set: its chrome is black, and it borrows the dark window set's
// accent and selection, whatever the current scheme.
const StripPalette& StripPalette::clear() {
    static const StripPalette palette = [] {
        StripPalette p;
        p.chrome = RGB(0x000000u);
        p.chromeBorder = RGB(0x7C8594u);
        p.buttonFill = RGB(0x262B33u);
        p.hoverFill = RGB(0x323842u);
        p.pressedFill = RGB(0x3F4652u);
        p.buttonBorder = RGB(0x4A525Eu);
        p.label = RGB(0xFFFFFFu);
        p.dimmedLabel = RGB(0x9AA4B2u);
        p.secondaryLabel = RGB(0xEEF1F5u);
        p.danger = RGB(0xFF8A80u);
        p.warning = RGB(0xFFB340u);
        p.success = RGB(0x4CD66Eu);
        p.dangerFill = RGB(0xC4141Fu);
        p.dangerPressedFill = RGB(0xA0101Au);
        p.onDanger = RGB(0xFFFFFFu);
        p.accent = Colors::dark().accent;
        p.selection = Colors::dark().selection;
        return p;
    }();
    return palette;
}

// Entirely fixed, with its own accent and selection, so it looks the same in light and dark
// schemes.
const StripPalette& StripPalette::night() {
    static const StripPalette palette = [] {
        StripPalette p;
        p.chrome = RGB(0x0B0B10u);
        p.chromeBorder = RGB(0x34344Au);
        p.buttonFill = RGB(0x16161Fu);
        p.hoverFill = RGB(0x222230u);
        p.pressedFill = RGB(0x2E2E40u);
        p.buttonBorder = RGB(0x2A2A3Au);
        p.label = RGB(0x7CF5C4u);
        p.dimmedLabel = RGB(0x6B7A8Cu);
        p.secondaryLabel = RGB(0xFFE066u);
        p.danger = RGB(0xFF7A70u);
        p.warning = RGB(0xFFB340u);
        p.success = RGB(0x5BE07Au);
        p.dangerFill = RGB(0xC4141Fu);
        p.dangerPressedFill = RGB(0xA0101Au);
        p.onDanger = RGB(0xFFFFFFu);
        p.accent = RGB(0xFF7AB8u);
        p.selection = RGB(0x3D1F35u);
        return p;
    }();
    return palette;
}

// The qualified StripPalette::dark() is needed because the parameter `dark` hides the static
// function of the same name. For example, dark = true and increasedContrast = false returns
// dark().
const StripPalette& StripPalette::palette(bool dark, bool increasedContrast) {
    if (dark) {
        return increasedContrast ? darkHighContrast() : StripPalette::dark();
    }
    return increasedContrast ? lightHighContrast() : StripPalette::light();
}

const StripPalette& StripPalette::palette(StripTheme::Style style, bool dark,
                                          bool increasedContrast) {
    // Increase Contrast wins over every style, so clear-glass and night-terminal themes fall back
    // to the light or dark high-contrast palette.
    if (increasedContrast) {
        return palette(dark, true);
    }
    switch (style) {
        case StripTheme::Style::tintedGlass:
        case StripTheme::Style::solid:
            return palette(dark, false);
        case StripTheme::Style::clearGlass:
            return clear();
        case StripTheme::Style::nightTerminal:
            return night();
    }
    // Only reached for a value outside the enum.
    return palette(dark, false);
}

// A disabled key takes the chrome colour itself, so its face blends into the strip background.
const RGB& StripPalette::surface(StripButtonState state) const {
    switch (state) {
        case StripButtonState::normal:
            return buttonFill;
        case StripButtonState::hovered:
            return hoverFill;
        case StripButtonState::pressed:
            return pressedFill;
        case StripButtonState::disabled:
            return chrome;
    }
    return buttonFill;
}

// A disabled state yields no fill, so callers can skip drawing a face instead of painting it in
// chrome.
std::optional<RGB> StripPalette::fill(StripButtonState state) const {
    if (state == StripButtonState::disabled) {
        return std::nullopt;
    }
    return surface(state);
}

const RGB& StripPalette::text(StripButtonState state) const {
    return state == StripButtonState::disabled ? dimmedLabel : label;
}

// Pressed secondary text switches to the primary label colour; every other state keeps
// secondaryLabel.
const RGB& StripPalette::secondaryText(StripButtonState state) const {
    return state == StripButtonState::pressed ? label : secondaryLabel;
}

StripPalette StripPalette::withSystemAccent(const std::optional<RGB>& systemAccent) const {
    if (!systemAccent) {
        return *this;
    }
    const RGB& a = *systemAccent;
    // The accent must reach 3:1 against both the chrome and the button face before any wash is
    // tried.
    if (RGB::contrast(a, chrome) < 3 || RGB::contrast(a, buttonFill) < 3) {
        return *this;
    }
    // Washes are tried from strongest to weakest, 0.32 down to 0.1, and the first one that passes
    // all three checks wins. For example, w = 0.2 mixes each channel as 0.8 × chrome + 0.2 ×
    // accent, so black chrome with an accent red of 1 gives a candidate red of 0.2.
    for (double w : accentWashes) {
        const RGB candidate(chrome.red * (1 - w) + a.red * w, chrome.green * (1 - w) + a.green * w,
                            chrome.blue * (1 - w) + a.blue * w);
        if (RGB::contrast(label, candidate) >= 4.5 &&
            RGB::contrast(secondaryLabel, candidate) >= 4.5 && RGB::contrast(a, candidate) >= 3) {
            StripPalette adopted = *this;
            adopted.accent = a;
            adopted.selection = candidate;
            return adopted;
        }
    }
    // When no wash passes, the accent is rejected entirely rather than adopted alongside the old
    // selection.
    return *this;
}

}  // namespace vz
