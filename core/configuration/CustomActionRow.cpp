/*
 * Builds the custom-command buttons for an app and places them ahead of a strip row's other
 * buttons. The rest of the row comes from a caller-supplied function of the room left, so it is
 * asked only for what fits.
 */
#include "core/configuration/CustomActionRow.hpp"

#include <algorithm>

#include "core/configuration/StripPreferences.hpp"

namespace vz {

std::vector<StripButton> CustomActionRow::buttons(const std::vector<CustomAction>& actions,
                                                  const std::optional<std::string>& bundleID,
                                                  int cap) {
    std::vector<StripButton> out;
    // A negative cap counts as 0 and gives no buttons.
    const auto limit = static_cast<std::size_t>(std::max(cap, 0));
    for (const auto& action : actions) {
        if (out.size() >= limit) {
            break;
        }
        // Unpinned commands and those bound to another app are skipped without using a slot.
        if (action.pinned && action.applies(bundleID)) {
            out.push_back(action.button());
        }
    }
    return out;
}

std::vector<StripButton> CustomActionRow::merge(
    const std::vector<StripButton>& custom, int cap,
    const std::function<std::vector<StripButton>(int)>& row) {
    // For example, cap 10 with StripPreferences::maxButtons 6 gives limit 6, and 4 custom buttons
    // leave room 2 for row.
    const int limit = std::min(std::max(cap, 0), StripPreferences::maxButtons);
    std::vector<StripButton> out(custom.begin(),
                                 custom.begin() + std::min<std::ptrdiff_t>(limit, custom.size()));
    const int room = std::max(limit - static_cast<int>(out.size()), 0);
    for (auto& button : row(room)) {
        out.push_back(std::move(button));
    }
    // row may return more than it was asked for, so the result is cut to limit again.
    if (out.size() > static_cast<std::size_t>(limit)) {
        out.resize(static_cast<std::size_t>(limit));
    }
    return out;
}

}  // namespace vz
