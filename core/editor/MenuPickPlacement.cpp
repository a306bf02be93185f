/*
 * Computes the all-commands panel's origin from the key window, the visible screen frame and the
 * panel size.
 */
#include "core/editor/MenuPickPlacement.hpp"

#include <algorithm>

namespace vz {

Point MenuPickPlacement::origin(const Rect& keyWindow, const Rect& visible, Size panel) {
    double x = keyWindow.maxX() + gap;
    if (visible.maxX() < x + panel.width) {
        x = keyWindow.minX() - panel.width - gap;
    }
    x = std::max(x, visible.minX());
    // This clamp comes after the minX one, so a panel wider than the screen keeps its right edge
    // inside: a visible frame of 0–1000 and a width of 1200 give x −200.
    x = std::min(x, visible.maxX() - panel.width);
    double y = keyWindow.maxY() - panel.height;
    y = std::max(y, visible.minY());
    y = std::min(y, visible.maxY() - panel.height);
    return {x, y};
}

}  // namespace vz
