#pragma once

#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"

namespace vz {

// Which button frames lie under a resting pointer when the strip opens, so that their hover
// highlights show at once.
struct HoverSeed {
    HoverSeed() = delete;

    // For each frame, in order, whether it holds the pointer (left and bottom edges included).
    static std::vector<bool> hovered(const std::vector<Rect>& frames, Point mouse);
};

}  // namespace vz
