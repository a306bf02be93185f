#pragma once

#include <set>

namespace vz {

// What holds the undo toast open: the pointer on it, keyboard focus on it, or the screen reader's
// focus on it. Each report answers whether the countdown must stop (`pause`), may start again
// (`resume`) or is not affected; only the change between free and held counts.
struct ToastHold {
    enum class Reason { hover, focus, voiceOver };
    enum class Change { pause, resume, none };

    std::set<Reason> reasons;

    bool isHeld() const { return !reasons.empty(); }

    Change set(Reason reason, bool on) {
        const bool before = isHeld();
        if (on) {
            reasons.insert(reason);
        } else {
            reasons.erase(reason);
        }
        const bool after = isHeld();
        if (!before && after) {
            return Change::pause;
        }
        if (before && !after) {
            return Change::resume;
        }
        return Change::none;
    }

    bool operator==(const ToastHold&) const = default;
};

}  // namespace vz
