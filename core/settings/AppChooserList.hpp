#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/api/InstalledApplications.hpp"

namespace vz {

// What the app chooser lists: the installed apps the desktop's menus list, by name (letter case
// and accents aside), then by id, each named on one clean line (by its id when it has no name);
// a search keeps the apps whose name or id holds the text, letter case and accents aside.
struct AppChooserList {
    AppChooserList() = delete;

    struct Row {
        std::string id;
        std::string name;
        std::string icon;
        bool operator==(const Row&) const = default;
    };

    static constexpr const char* title = "Choose an App";
    static constexpr const char* searchPlaceholder = "Search apps";
    static constexpr const char* choose = "Choose";
    // The longest name shown, in characters.
    static constexpr std::size_t longestName = 120;

    static std::vector<Row> rows(const std::vector<InstalledApplications::App>& apps,
                                 std::string_view search);
    // What stands in place of an empty list: no app at all, or none for the text as typed.
    static std::string emptyText(std::string_view search);
};

}  // namespace vz
