#pragma once

#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"

namespace vz {

// One shortcut listed on the cheat sheet: a menu item and the text of its key equivalent.
struct CheatSheetEntry {
    MenuItemInfo item;
    // The key equivalent as shown, ⇧⌘N.
    std::string shortcut;

    // The item's path joined with U+001F; unique among a scan's candidates.
    std::string id() const;
    const std::string& title() const { return item.title; }
    const std::vector<std::string>& path() const { return item.path; }
    // The menus between the top-level menu and the item, joined with " › "; empty for a path of
    // two elements or fewer.
    std::string submenu() const;

    bool operator==(const CheatSheetEntry&) const = default;
};

}  // namespace vz
