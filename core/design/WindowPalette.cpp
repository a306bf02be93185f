/*
 * Holds four fixed palettes, light, dark and their high-contrast forms. Each is built once as a
 * function-local static and returned by reference, so a caller may keep the reference. palette()
 * chooses among them from two flags, or from an appearance plus the display setting. rgb() reads
 * one status colour by role, and contrastPairs() lists foreground and background pairs with the
 * minimum ratio each must meet.
 */
#include "core/design/WindowPalette.hpp"

namespace vz {

const WindowPalette& WindowPalette::light() {
    // Positional in field order: window, row, secondaryLabel, warning, danger, success.
    static const WindowPalette palette{RGB(0xECECECu), RGB(0xFFFFFFu), RGB(0x5C5C60u),
                                       RGB(0xA33000u), RGB(0xC4000Fu), RGB(0x1C7A33u)};
    return palette;
}

const WindowPalette& WindowPalette::dark() {
    static const WindowPalette palette{RGB(0x2A2A2Cu), RGB(0x3A3A3Cu), RGB(0xB8B8BDu),
                                       RGB(0xFFA526u), RGB(0xFF8077u), RGB(0x46D867u)};
    return palette;
}

const WindowPalette& WindowPalette::lightHighContrast() {
    static const WindowPalette palette{RGB(0xFFFFFFu), RGB(0xF2F2F2u), RGB(0x3A3A3Cu),
                                       RGB(0x8A2400u), RGB(0xA8000Eu), RGB(0x145A26u)};
    return palette;
}

const WindowPalette& WindowPalette::darkHighContrast() {
    static const WindowPalette palette{RGB(0x000000u), RGB(0x2C2C2Eu), RGB(0xE5E5EAu),
                                       RGB(0xFFB340u), RGB(0xFF8C84u), RGB(0x5BE07Au)};
    return palette;
}

const WindowPalette& WindowPalette::palette(bool dark, bool increasedContrast) {
    if (dark) {
        return increasedContrast ? darkHighContrast() : WindowPalette::dark();
    }
    return increasedContrast ? lightHighContrast() : WindowPalette::light();
}

const WindowPalette& WindowPalette::palette(std::optional<WindowAppearance> appearance,
                                            const DisplaySettings& display) {
    // No appearance reads as aqua, the light palette.
    const WindowAppearance match = appearance.value_or(WindowAppearance::aqua);
    // Either source raises contrast: darkAqua with Increase Contrast on gives darkHighContrast,
    // and the high-contrast dark appearance gives it even with the option off.
    const bool increased = match.isHighContrast() || display.increaseContrast();
    return palette(match.isDark(), increased);
}

const RGB& WindowPalette::rgb(Role role) const {
    switch (role) {
        case Role::warning:
            return warning;
        case Role::danger:
            return danger;
        case Role::success:
            return success;
    }
    // Reached only for a role outside the three cases.
    return warning;
}

std::vector<DesignTokens::ContrastPair> WindowPalette::contrastPairs() const {
    std::vector<DesignTokens::ContrastPair> pairs;
    // Two backgrounds by four foregrounds make the eight pairs, named like "danger/row".
    for (const auto& [backgroundName, background] :
         {std::pair{"window", window}, std::pair{"row", row}}) {
        const std::string suffix = std::string("/") + backgroundName;
        pairs.push_back({"secondary" + suffix, secondaryLabel, background, 4.5});
        pairs.push_back({"warning" + suffix, warning, background, 4.5});
        pairs.push_back({"danger" + suffix, danger, background, 4.5});
        pairs.push_back({"success" + suffix, success, background, 4.5});
    }
    return pairs;
}

}  // namespace vz
