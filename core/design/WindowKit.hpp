#pragma once

#include <optional>
#include <string>

#include "core/design/RGB.hpp"
#include "core/design/WindowPalette.hpp"

namespace vz {

// What the window kit's ready-made views are made of: a centred state block (icon, title,
// optional detail, optional actions), a one-line status message with an icon, and a help line.
struct WindowKit {
    // The state block: a centred vertical stack.
    static constexpr double stateSpacing = 8;
    static constexpr double stateMaxWidth = 340;
    static constexpr double statePadding = 20;
    static constexpr double stateActionSpacing = 8;
    static constexpr double stateActionTopPadding = 4;

    // The colour of a state block's icon: the role's colour, or none for the system's secondary
    // text colour when the block has no role.
    static std::optional<RGB> stateIconColor(std::optional<WindowPalette::Role> role,
                                             const WindowPalette& palette);

    // What assistive technology reads for a status line: warnings and dangers are announced as
    // warnings.
    static std::string statusAccessibilityLabel(const std::string& text, WindowPalette::Role role);
};

}  // namespace vz
