/*
 * Geometry helpers for the strip panel. notchRect derives the notch from the two auxiliary areas
 * at the top of the screen, and stripFrame places the top strip under the notch or the menu bar.
 * needsRelayout and refit share a half-point tolerance when deciding whether a frame or size
 * change matters. screenIndex and coversScreen test rectangles against screen frames.
 */
#include "core/panel/StripGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace vz {

namespace {

// Differences of half a point or less count as no change.
constexpr double frameTolerance = 0.5;

}  // namespace

std::optional<Rect> StripGeometry::notchRect(const Rect& screen, const std::optional<Rect>& topLeft,
                                             const std::optional<Rect>& topRight) {
    // The right area must start strictly after the left area ends. The notch takes the taller
    // area's height and hangs from the screen's top. Example: left ends at 600 and right starts at
    // 800, with heights 32 and 30, giving x 600, width 200, height 32.
    if (!topLeft || !topRight || !(topRight->minX() > topLeft->maxX())) {
        return std::nullopt;
    }
    const double height = std::max(topLeft->height, topRight->height);
    return Rect{topLeft->maxX(), screen.maxY() - height, topRight->minX() - topLeft->maxX(),
                height};
}

std::optional<Rect> StripGeometry::hoverZone(const std::optional<Rect>& notch, double safeAreaTop) {
    if (notch && safeAreaTop > 0) {
        return notch;
    }
    return std::nullopt;
}

Rect StripGeometry::stripFrame(Size size, const Rect& screen, const Rect& visible,
                               const std::optional<Rect>& notch) {
    // The minimum width is applied first and the screen cap second, so on a narrow screen the cap
    // wins; the right clamp on x runs last.
    const double width = std::min(screen.width - 16, std::max(size.width, minimumSize.width));
    const double height = std::max(size.height, minimumSize.height);
    const double centre = notch ? notch->midX() : screen.midX();
    double x = centre - width / 2;
    x = std::max(x, screen.minX() + 8);
    x = std::min(x, screen.maxX() - 8 - width);
    // Uses the lower of the visible top and the notch's bottom, so the strip clears both.
    double line = visible.maxY();
    if (notch) {
        line = std::min(line, notch->minY());
    }
    return {x, line - gap - height, width, height};
}

bool StripGeometry::needsRelayout(const Rect& current, const Rect& target) {
    return std::abs(current.x - target.x) > frameTolerance ||
           std::abs(current.y - target.y) > frameTolerance ||
           std::abs(current.width - target.width) > frameTolerance ||
           std::abs(current.height - target.height) > frameTolerance;
}

StripGeometry::Refit StripGeometry::refit(Size current, Size target) {
    // Growth in either dimension applies at once using per-dimension maxima, so neither side
    // shrinks mid-animation. Any shrink is deferred as the full target. Example: 300x40 to 250x60
    // gives now 300x60 and later 250x60.
    const Size grown{std::max(current.width, target.width),
                     std::max(current.height, target.height)};
    Refit out;
    if (target.width > current.width + frameTolerance ||
        target.height > current.height + frameTolerance) {
        out.now = grown;
    }
    if (target.width < current.width - frameTolerance ||
        target.height < current.height - frameTolerance) {
        out.later = target;
    }
    return out;
}

std::optional<std::size_t> StripGeometry::screenIndex(const std::optional<Rect>& strip, Point mouse,
                                                      const std::vector<Rect>& screens) {
    if (screens.empty()) {
        return std::nullopt;
    }
    const auto holding = [&](Point point) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < screens.size(); ++i) {
            if (screens[i].contains(point)) {
                return i;
            }
        }
        return std::nullopt;
    };
    // The strip's own centre is tried first, so a shown strip keeps its screen even when the
    // pointer is elsewhere.
    if (strip) {
        if (auto index = holding(strip->center())) {
            return index;
        }
    }
    return holding(mouse).value_or(0);
}

bool StripGeometry::coversScreen(const Rect& window, const Rect& screen) {
    // Each edge is allowed one point of slack.
    return window.minX() <= screen.minX() + 1 && window.minY() <= screen.minY() + 1 &&
           window.maxX() >= screen.maxX() - 1 && window.maxY() >= screen.maxY() - 1;
}

}  // namespace vz
