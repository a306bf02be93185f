#pragma once

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"
#include "core/base/Size.hpp"

namespace vz {

// Where the all-commands panel opens beside the window that asked for it (the settings window):
// 8 points to its right, or to its left when the right side of the screen has no room, with
// the tops level; then pushed inside the screen's visible frame, even if it covers the window.
// Home screen coordinates (origin bottom left, y up).
struct MenuPickPlacement {
    MenuPickPlacement() = delete;

    static constexpr double gap = 8;

    // The panel's origin for the key window's frame and its screen's visible frame.
    static Point origin(const Rect& keyWindow, const Rect& visible, Size panel);
};

}  // namespace vz
