#pragma once

#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/editor/MenuPickEntry.hpp"

namespace vz {

// The list of every menu command of one app that may be added to its strip.
struct MenuPick {
    MenuPick() = delete;

    // The most entries a pick list holds.
    static constexpr int limit = 400;

    // The entries of a scan, in scan order: items whose path ends in their title and has visible
    // text throughout, allowed by the screening, not opening a submenu, the first of each path;
    // at most `limit` of them (none for a limit of 0 or less). Disabled items give entries too.
    static std::vector<MenuPickEntry> entries(const std::vector<MenuItemInfo>& items, int limit);
};

}  // namespace vz
