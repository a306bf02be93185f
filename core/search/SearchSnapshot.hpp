#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/MenuTarget.hpp"

namespace vz {

// The searchable menus of one app at one moment: never an item that search would not show.
struct SearchSnapshot {
    std::int32_t pid = 0;
    std::string appName;
    std::optional<std::string> bundleID;
    std::vector<MenuItemInfo> items;

    SearchSnapshot() = default;
    // The target's process id, name and bundle id, and the search candidates of a menu scan.
    SearchSnapshot(const MenuTarget& target, const std::vector<MenuItemInfo>& items);

    bool operator==(const SearchSnapshot&) const = default;
};

}  // namespace vz
