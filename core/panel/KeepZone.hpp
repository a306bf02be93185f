#pragma once

#include <optional>
#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"

namespace vz {

// The area in which the pointer keeps a hover-opened strip open: the strip grown by the grace,
// the notch, and the bridge between them.
struct KeepZone {
    std::vector<Rect> rects;

    KeepZone() = default;
    KeepZone(const Rect& strip, const std::optional<Rect>& notch, double grace);

    // In any of the rectangles, edges included.
    bool contains(Point point) const;

    bool operator==(const KeepZone&) const = default;
};

}  // namespace vz
