#pragma once

// Menu items as the search reads them from a scan, and the titles of what it answers.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/search/SearchResult.hpp"

namespace vz::test {

// An item at a path in an ordinary app menu.
inline MenuItemInfo searchItem(std::vector<std::string> path, bool enabled = true,
                               std::optional<std::string> cmdChar = std::nullopt,
                               int modifiers = 0) {
    MenuItemInfo::Fields fields;
    fields.title = path.back();
    fields.menu = path.front();
    fields.path = path;
    fields.enabled = enabled;
    fields.cmdChar = std::move(cmdChar);
    fields.modifiers = modifiers;
    fields.menuIndex = 3;
    return MenuItemInfo(fields);
}

inline std::vector<std::string> titles(const std::vector<SearchResult>& results) {
    std::vector<std::string> out;
    for (const auto& r : results) {
        out.push_back(r.title());
    }
    return out;
}

}  // namespace vz::test
