/*
 * Converts the system's screen descriptions into placement screens, and finds a display's notch
 * from its top safe-area inset and its two auxiliary top areas.
 */
#include "core/panel/PlacementScreen.hpp"

#include "core/panel/StripGeometry.hpp"

namespace vz {

namespace {

Rect rect(const ScreenRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// An absent area stays absent rather than becoming an empty rectangle.
std::optional<Rect> rect(const std::optional<ScreenRect>& r) {
    if (!r) {
        return std::nullopt;
    }
    return rect(*r);
}

}  // namespace

std::optional<Rect> PlacementScreen::notch() const {
    // Written as a negation so that a NaN inset, which fails every comparison, also gives no
    // notch.
    if (!(safeAreaTop > 0)) {
        return std::nullopt;
    }
    return StripGeometry::notchRect(frame, topLeftArea, topRightArea);
}

std::vector<PlacementScreen> PlacementScreen::snapshot(
    const std::vector<ScreenDescription>& screens) {
    std::vector<PlacementScreen> out;
    out.reserve(screens.size());
    for (const auto& screen : screens) {
        // out.empty() is true only while the first screen is built, so only that one is marked
        // main.
        out.push_back({.id = screen.displayId,
                       .frame = rect(screen.frame),
                       .visibleFrame = rect(screen.visibleFrame),
                       .safeAreaTop = screen.safeAreaTop,
                       .topLeftArea = rect(screen.auxiliaryTopLeftArea),
                       .topRightArea = rect(screen.auxiliaryTopRightArea),
                       .isBuiltIn = screen.isBuiltIn,
                       .isMain = out.empty(),
                       .backingScale = screen.backingScale});
    }
    return out;
}

}  // namespace vz
