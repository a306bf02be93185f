/*
 * Builds the sidebar's content for a search text: the matching pages in page order, each also
 * sorted into tiles or rows. It also gives the page Return opens and the line of matched option
 * names shown under a title.
 */
#include "core/settings/SettingsSidebarList.hpp"

namespace vz {

SettingsSidebarList SettingsSidebarList::of(std::string_view query,
                                            const SettingsTab::DesktopWords& here) {
    SettingsSidebarList list;
    list.shown = SettingsTab::matching(query, here);
    // Each page goes into exactly one of tiles or rows, so together they hold what shown holds,
    // each still in page order.
    for (const SettingsTab tab : list.shown) {
        (tab.isGridTab() ? list.tiles : list.rows).push_back(tab);
    }
    return list;
}

std::optional<SettingsTab> SettingsSidebarList::first() const {
    if (shown.empty()) {
        return std::nullopt;
    }
    return shown.front();
}

std::optional<std::string> SettingsSidebarList::matchesLine(
    const std::vector<std::string>& matches) {
    if (matches.empty()) {
        return std::nullopt;
    }
    std::string line = matches[0];
    // Only the first two names are kept: {"Delay", "Snooze", "Hover"} gives "Delay, Snooze", and a
    // single name stands alone.
    if (matches.size() > 1) {
        line += ", " + matches[1];
    }
    return line;
}

}  // namespace vz
