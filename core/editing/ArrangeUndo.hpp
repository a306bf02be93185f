#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/editing/ArrangeStores.hpp"
#include "core/hotkeys/ButtonHotKey.hpp"
#include "core/suggestions/UsageItemKey.hpp"

namespace vz {

// One applied change of the live strip, as the undo toast offers it: the stores before and after,
// the toast's text, the button hot keys as they stood before, and the suggestion the change came
// from, if any.
struct ArrangeUndo {
    ArrangeStores before;
    ArrangeStores after;
    std::string text;
    std::vector<ButtonHotKey> hotKeys;
    std::optional<UsageItemKey> suggestion;

    // The stores to restore: `before`, but only while nothing else has changed them since.
    std::optional<ArrangeStores> undo(const ArrangeStores& current) const {
        if (current == after) {
            return before;
        }
        return std::nullopt;
    }

    bool operator==(const ArrangeUndo&) const = default;
};

}  // namespace vz
