/*
 * Tests each frame against the pointer, giving one flag per frame in frame order.
 */
#include "core/panel/HoverSeed.hpp"

namespace vz {

std::vector<bool> HoverSeed::hovered(const std::vector<Rect>& frames, Point mouse) {
    std::vector<bool> out;
    out.reserve(frames.size());
    for (const Rect& frame : frames) {
        out.push_back(frame.contains(mouse));
    }
    return out;
}

}  // namespace vz
