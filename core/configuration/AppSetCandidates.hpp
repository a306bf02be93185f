#pragma once

#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"

namespace vz {

// The scanned menu items that may be offered for adding to an app set.
struct AppSetCandidates {
    // Allowed items that are not a menu holding other items, first of each unquoted path, in
    // scan order.
    static std::vector<MenuItemInfo> from(const std::vector<MenuItemInfo>& items);
};

}  // namespace vz
