#pragma once

namespace vz {

// A width and height in points.
struct Size {
    double width = 0;
    double height = 0;

    constexpr bool operator==(const Size&) const = default;
};

}  // namespace vz
