#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/SettingsTab.hpp"

namespace vz {

// What the settings sidebar shows for a search text: the pages it finds, in page order, split into
// the grid's tiles and the rows under them.
struct SettingsSidebarList {
    std::vector<SettingsTab> shown;
    std::vector<SettingsTab> tiles;
    std::vector<SettingsTab> rows;

    static SettingsSidebarList of(std::string_view query, const SettingsTab::DesktopWords& here);

    // Nothing matched: the sidebar says "No matches".
    bool isEmpty() const { return shown.empty(); }
    // The page Return in the search field opens: the first shown, whatever matched best.
    std::optional<SettingsTab> first() const;

    // The line under a page's title: its first two matched option names, joined by ", "; none
    // without a match (the line is then left out).
    static std::optional<std::string> matchesLine(const std::vector<std::string>& matches);
};

}  // namespace vz
