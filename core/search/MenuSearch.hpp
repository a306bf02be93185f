#pragma once

#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"

namespace vz {

// Searching the front app's menus.
struct MenuSearch {
    MenuSearch() = delete;

    // The items a search may offer, in menu order: enabled, allowed by the screening, not an item
    // that opens a submenu, and only the first item of each path.
    static std::vector<MenuItemInfo> candidates(const std::vector<MenuItemInfo>& items);
};

}  // namespace vz
