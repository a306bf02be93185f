#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"
#include "core/base/Size.hpp"

namespace vz {

// Geometry around the strip panel's frame: the notch from raw screen values, the unrounded frame
// under the notch or menu bar, when a frame change is worth applying, the two-step resize, which
// screen holds the strip or the pointer, and whether a window covers a screen.
struct StripGeometry {
    StripGeometry() = delete;

    // A change of content size: what to apply at once (growing) and after the current animation
    // (shrinking).
    struct Refit {
        std::optional<Size> now;
        std::optional<Size> later;
        bool operator==(const Refit&) const = default;
    };

    // The smallest strip frame.
    static constexpr Size minimumSize{200, 32};
    // Between the menu bar or notch and the strip's top edge.
    static constexpr double gap = 4;

    // The gap between the two auxiliary top areas, hanging from the screen's top edge; no
    // safe-area condition.
    static std::optional<Rect> notchRect(const Rect& screen, const std::optional<Rect>& topLeft,
                                         const std::optional<Rect>& topRight);
    // The notch when the display has a top safe-area inset.
    static std::optional<Rect> hoverZone(const std::optional<Rect>& notch, double safeAreaTop);
    // The strip centred under the notch (or the screen's middle), 4 points under the lower of the
    // menu bar and the notch; not rounded to pixels.
    static Rect stripFrame(Size size, const Rect& screen, const Rect& visible,
                           const std::optional<Rect>& notch);
    // True when the rectangles differ by more than half a point in any of their four values.
    static bool needsRelayout(const Rect& current, const Rect& target);
    static Refit refit(Size current, Size target);
    // The screen holding the strip's centre, else the pointer, else the first; none for no
    // screens.
    static std::optional<std::size_t> screenIndex(const std::optional<Rect>& strip, Point mouse,
                                                  const std::vector<Rect>& screens);
    // The window reaches every edge of the screen within a point.
    static bool coversScreen(const Rect& window, const Rect& screen);
};

}  // namespace vz
