#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"

namespace vz {

// The commands the menu item picker lists for its search text: the first 200 read while the
// search is blank, else the menu search's best 100.
struct MenuItemPickerList {
    MenuItemPickerList() = delete;

    static constexpr std::size_t unfilteredLimit = 200;
    static constexpr int searchLimit = 100;

    static std::vector<MenuItemInfo> shown(const std::vector<MenuItemInfo>& items,
                                           std::string_view query);
    // What stands over an empty list: nothing to add, or nothing found for the text as typed.
    static std::string emptyText(std::string_view query);
    // "Choose from Safari’s Menus".
    static std::string title(const std::string& appName);
    // The failure's two lines.
    static std::string failure(const std::string& appName);
    static std::string failureDetail(const std::string& appName);
};

// The symbols the symbol picker shows for its search text: the common names that match by name
// or by the words they are shown with (at most 60) and that this system can draw; and, when none
// do, the exact name typed, if it exists.
struct SymbolPickerList {
    SymbolPickerList() = delete;

    using Exists = std::function<bool(std::string_view)>;
    static constexpr std::size_t limit = 60;

    static std::vector<std::string> shown(std::string_view query, const Exists& exists);
    // The name the use-this-name button offers: the search text less blanks at its ends when a
    // symbol of that name exists; none for an empty text.
    static std::optional<std::string> exactName(std::string_view query, const Exists& exists);
    static constexpr const char* noMatch = "No match. Type a symbol’s exact name to use it.";
};

}  // namespace vz
