#include "core/editor/MenuPick.hpp"

#include <algorithm>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "core/accessibility/StripButton.hpp"
#include "core/configuration/ButtonFace.hpp"

namespace vz {

std::string MenuPickEntry::id() const {
    std::string joined;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            joined += StripButton::pathSeparator;
        }
        joined += path[i];
    }
    return joined;
}

std::vector<MenuPickEntry> MenuPick::entries(const std::vector<MenuItemInfo>& items, int limit) {
    std::vector<MenuPickEntry> result;
    if (limit <= 0) {
        return result;
    }
    MenuPicker::PathSet submenus;
    for (const auto& item : items) {
        for (std::size_t n = 1; n < item.path.size(); ++n) {
            submenus.emplace(item.path.begin(), item.path.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    // One screening pass over the scan: titles many items share are examined once.
    MenuScreening screening(items.size());
    MenuPicker::PathSet taken;
    for (const auto& item : items) {
        if (result.size() >= static_cast<std::size_t>(limit)) {
            break;
        }
        if (item.path.empty() || item.path.back() != item.title ||
            !std::all_of(
                item.path.begin(), item.path.end(),
                [](const std::string& t) { return MenuLocalization::hasVisibleText(t); }) ||
            !screening.isAllowed(item) || submenus.contains(item.path) ||
            !taken.insert(item.path).second) {
            continue;
        }
        MenuPickEntry entry;
        entry.path = item.path;
        entry.title = item.title;
        entry.menu = item.menu;
        for (std::size_t i = 0; i + 1 < item.path.size(); ++i) {
            if (i > 0) {
                entry.breadcrumb += " › ";
            }
            entry.breadcrumb += item.path[i];
        }
        entry.shortcut = MenuPicker::shortcutText(item.cmdChar, item.modifiers);
        entry.enabled = item.enabled;
        entry.symbol = ButtonFace::symbol(item.title);
        result.push_back(std::move(entry));
    }
    return result;
}

}  // namespace vz
