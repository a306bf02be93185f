#pragma once

namespace vz {

// A point in screen coordinates of the home platform: origin at the bottom-left corner of the
// primary display, y growing upwards, in points.
struct Point {
    double x = 0;
    double y = 0;

    constexpr bool operator==(const Point&) const = default;
};

}  // namespace vz
