#pragma once

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"

namespace vz {

// Whether a dragged item has been pulled far enough off its strip to be removed on release. An
// item goes outside only beyond `enter` points and comes back only within `leave` points, so a
// pointer near the boundary does not flicker between the two.
struct RemoveZone {
    RemoveZone() = delete;

    static constexpr double enter = 24;
    static constexpr double leave = 16;

    // 0 inside the rectangle or on its edge; otherwise the distance along the axis on which the
    // point lies farthest out (not the straight line to the nearest corner).
    static double distance(Point point, const Rect& rect);
    // `was`: the previous answer.
    static bool isOutside(double distance, bool was) {
        return was ? distance >= leave : distance > enter;
    }
};

}  // namespace vz
