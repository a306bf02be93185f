/*
 * Intersection and union by edges. Rectangles {0,0,2,2} and {2,0,1,1} only touch: left and right
 * are both 2, so the result has width 0 rather than being none.
 */
#include "core/base/Rect.hpp"

#include <algorithm>

namespace vz {

std::optional<Rect> Rect::intersection(const Rect& other) const {
    const double left = std::max(minX(), other.minX());
    const double right = std::min(maxX(), other.maxX());
    const double bottom = std::max(minY(), other.minY());
    const double top = std::min(maxY(), other.maxY());
    if (right < left || top < bottom) {
        return std::nullopt;
    }
    return Rect{left, bottom, right - left, top - bottom};
}

Rect Rect::unionWith(const Rect& other) const {
    const double left = std::min(minX(), other.minX());
    const double bottom = std::min(minY(), other.minY());
    return {left, bottom, std::max(maxX(), other.maxX()) - left,
            std::max(maxY(), other.maxY()) - bottom};
}

}  // namespace vz
