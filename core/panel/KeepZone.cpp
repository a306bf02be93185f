#include "core/panel/KeepZone.hpp"

#include <algorithm>

namespace vz {

KeepZone::KeepZone(const Rect& strip, const std::optional<Rect>& notch, double grace) {
    const Rect grown = strip.insetBy(-grace, -grace);
    rects.push_back(grown);
    if (notch) {
        rects.push_back(*notch);
        // The pointer may travel from the notch down to the strip without leaving the zone.
        const double low = std::min(notch->minY(), grown.maxY());
        const double high = std::max(notch->minY(), grown.maxY());
        rects.push_back(Rect{notch->x, low, notch->width, high - low});
    }
}

bool KeepZone::contains(Point point) const {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const Rect& r) { return r.containsIncludingEdges(point); });
}

}  // namespace vz
