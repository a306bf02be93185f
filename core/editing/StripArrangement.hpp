#pragma once

#include <optional>
#include <set>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/base/UUID.hpp"
#include "core/editing/ArrangeSlot.hpp"
#include "core/editing/ClosedRange.hpp"

namespace vz {

// The live strip's row seen as slots, and the rules of arranging them: where a slot may be
// dropped, a one-place move within its group, and moving the keyboard selection. Gaps are counted
// before the moving slot is taken out (gap g lies before slot g, gap count after the last).
struct StripArrangement {
    StripArrangement() = delete;

    // One slot per button in row order. `setActions`: the ids of the custom commands that are
    // items of the app's set.
    static std::vector<ArrangeSlot> slots(const std::vector<StripButton>& buttons,
                                          const std::set<UUID>& setActions);
    // The gaps from just before the slot's group's first slot to just after its last.
    static std::optional<ClosedRange> span(int index, const std::vector<ArrangeSlot>& slots);
    // The gap that moves the slot one place left (delta < 0) or right within its group.
    static std::optional<int> step(int index, int delta, const std::vector<ArrangeSlot>& slots);
    // The next movable slot to the left (delta < 0) or right; without a selection the last or the
    // first movable slot; at the end of the row the selection stays where it is.
    static std::optional<int> select(std::optional<int> from, int delta,
                                     const std::vector<ArrangeSlot>& slots);
};

}  // namespace vz
