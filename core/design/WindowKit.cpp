/*
 * Picks a state icon's colour from an optional role and a palette, and builds the text assistive
 * technology reads for a status line.
 */
#include "core/design/WindowKit.hpp"

namespace vz {

std::optional<RGB> WindowKit::stateIconColor(std::optional<WindowPalette::Role> role,
                                             const WindowPalette& palette) {
    if (!role) {
        return std::nullopt;
    }
    return palette.rgb(*role);
}

std::string WindowKit::statusAccessibilityLabel(const std::string& text, WindowPalette::Role role) {
    // Warning and danger both get the prefix.
    return role == WindowPalette::Role::success ? text : "Warning: " + text;
}

}  // namespace vz
