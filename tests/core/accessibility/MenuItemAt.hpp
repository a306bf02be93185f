#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"

namespace vz::test {

// An item at a path, in the menu at `index`, with the fields tests vary.
inline MenuItemInfo at(std::vector<std::string> path, int index, MenuItemInfo::Fields fields = {}) {
    fields.title = path.back();
    fields.menu = path.front();
    fields.path = std::move(path);
    fields.menuIndex = index;
    return MenuItemInfo(std::move(fields));
}

}  // namespace vz::test
