#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/configuration/CustomAction.hpp"

namespace vz {

// How custom commands enter a strip row: first, pushing other buttons out, never the reverse.
struct CustomActionRow {
    // The buttons of the pinned commands that apply to the app, at most `cap` of them.
    static std::vector<StripButton> buttons(const std::vector<CustomAction>& actions,
                                            const std::optional<std::string>& bundleID, int cap);
    // The custom buttons, then what `row` gives for the room left, cut to min(cap, 6).
    static std::vector<StripButton> merge(const std::vector<StripButton>& custom, int cap,
                                          const std::function<std::vector<StripButton>(int)>& row);
};

}  // namespace vz
