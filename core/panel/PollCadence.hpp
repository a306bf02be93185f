#pragma once

#include "core/base/Point.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/panel/StripPosition.hpp"
#include "core/panel/StripScreenChoice.hpp"

namespace vz {

// How often the strip panel polls the pointer.
struct PollCadence {
    PollCadence() = delete;

    // While the strip is visible or busy, or the pointer is near a notch.
    static constexpr double active = 0.1;
    // While hover opening is watched and the pointer is away from every notch.
    static constexpr double watching = 0.25;
    // Otherwise.
    static constexpr double idle = 1.0;
    // How far around a notch the pointer counts as near, in points.
    static constexpr double nearMargin = 200;

    // The poll interval in seconds.
    static double interval(bool visible, bool busy, bool hoverWatch, bool nearNotch);
    // Whether the pointer lies within the margin around the notch of a target display; always
    // false at the bottom.
    static bool nearHoverZone(const std::vector<PlacementScreen>& screens, Point mouse,
                              StripScreenChoice choice, StripPosition position,
                              double margin = nearMargin);
};

}  // namespace vz
