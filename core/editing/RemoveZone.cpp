/*
 * Measures how far a point lies outside a rectangle, taking the farther axis.
 */
#include "core/editing/RemoveZone.hpp"

#include <algorithm>

namespace vz {

double RemoveZone::distance(Point point, const Rect& rect) {
    const double dx = std::max({rect.minX() - point.x, point.x - rect.maxX(), 0.0});
    const double dy = std::max(rect.minY() - point.y, point.y - rect.maxY());
    // A point within the vertical span counts only its horizontal distance.
    return dy > 0 ? std::max(dx, dy) : dx;
}

}  // namespace vz
