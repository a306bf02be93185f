#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Rect.hpp"
#include "platform/api/Screens.hpp"

namespace vz {

// One display as screen placement sees it, in global screen coordinates.
struct PlacementScreen {
    // The display number; 0 when the system gives none.
    std::uint32_t id = 0;
    Rect frame;
    // What is left after the menu bar and a Dock that reserves space.
    Rect visibleFrame;
    double safeAreaTop = 0;
    // The menu-bar areas left and right of a notch, as the system reports them.
    std::optional<Rect> topLeftArea;
    std::optional<Rect> topRightArea;
    bool isBuiltIn = false;
    // The primary display: the first of the system's list.
    bool isMain = false;
    // Pixels per point.
    double backingScale = 1;

    // The camera housing hanging from the top edge: present when the top safe-area inset is
    // positive and both auxiliary areas are there with a gap between them.
    std::optional<Rect> notch() const;

    // The system's displays in its order; the first is the main one.
    static std::vector<PlacementScreen> snapshot(const std::vector<ScreenDescription>& screens);

    bool operator==(const PlacementScreen&) const = default;
};

}  // namespace vz
