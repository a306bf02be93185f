#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"

namespace vz {

// One hit of a menu search: the item, the menus leading to it, its shortcut text and its match
// score (0 for a command the language-model assist suggested).
struct SearchResult {
    MenuItemInfo item;
    // The path less its last element, joined with " › "; empty for a one-element path.
    std::string breadcrumb;
    std::optional<std::string> shortcut;
    int score = 0;

    // The path joined with U+001F: unique within one result list, since candidates are unique
    // by path.
    std::string id() const { return idOf(item.path); }
    const std::string& title() const { return item.title; }
    const std::vector<std::string>& path() const { return item.path; }

    static std::string idOf(const std::vector<std::string>& path) {
        std::string out;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (i > 0) {
                out.push_back('\x1F');
            }
            out += path[i];
        }
        return out;
    }

    bool operator==(const SearchResult&) const = default;
};

}  // namespace vz
