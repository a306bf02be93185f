#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Rect.hpp"

namespace vz {

// What the arranger of the live strip hands the row: horizontal offsets of the keys, the key
// being dragged and whether it is outside the strip, the key selected in the keyboard edit mode
// with each key's actions for assistive technology, where to report the keys' frames, and
// whether the keys are hidden while its overlay draws them. Indices are 0-based positions in the
// row; an index outside the row matches no key.
struct StripRowArrange {
    // One action a screen reader offers on a key: its name and what it does.
    struct Action {
        std::string name;
        std::function<void()> run;
    };
    // The keys' frames by index, in the coordinates of the strip's window (origin top left, y
    // down, points; the arranger's pointer positions are in the same space).
    using Frames = std::function<void(const std::map<int, Rect>&)>;

    std::vector<double> offsets;
    std::optional<int> dragged;
    bool outside = false;
    std::optional<int> selected;
    std::map<int, std::vector<Action>> actions;
    Frames frames;
    bool hidden = false;

    // The offset of the key at an index; 0 where the list has no entry.
    double offset(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < offsets.size()
                   ? offsets[static_cast<std::size_t>(index)]
                   : 0;
    }
    bool isDragged(int index) const { return dragged && *dragged == index; }
    bool isOut(int index) const { return isDragged(index) && outside; }
    bool isSelected(int index) const { return selected && *selected == index; }
};

}  // namespace vz
