#pragma once

#include <optional>

#include "core/base/Point.hpp"
#include "core/base/Size.hpp"

namespace vz {

// A rectangle in screen coordinates of the home platform (origin bottom left, y up, points): its
// bottom-left corner and its size. Widths and heights are expected not to be negative.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double width, double height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Point origin, Size size)
        : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr double minX() const { return x; }
    constexpr double maxX() const { return x + width; }
    constexpr double midX() const { return x + width / 2; }
    constexpr double minY() const { return y; }
    constexpr double maxY() const { return y + height; }
    constexpr double midY() const { return y + height / 2; }
    constexpr Point center() const { return {midX(), midY()}; }

    // The window system's rule: the left and bottom edges belong to the rectangle, the right and
    // top edges do not.
    constexpr bool contains(Point p) const {
        return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    // Every edge belongs to the rectangle.
    constexpr bool containsIncludingEdges(Point p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }

    // Shrunk by dx on the left and the right and by dy at the bottom and the top; negative
    // values grow it.
    constexpr Rect insetBy(double dx, double dy) const {
        return {x + dx, y + dy, width - 2 * dx, height - 2 * dy};
    }

    // The common part; none when the two do not meet (rectangles that only touch meet in a
    // rectangle of zero width or height).
    std::optional<Rect> intersection(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& other) const;

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace vz
