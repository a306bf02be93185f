/*
 * Picks the scanned menu items that may be offered for an app set. A first pass collects every
 * proper prefix of every path: ["File","Open Recent","x"] adds ["File"] and ["File","Open
 * Recent"]. An item whose own path is such a prefix holds other items and is dropped. Items the
 * screening refuses are dropped too. Of the rest, only the first item with each unquoted path is
 * kept.
 */
#include "core/configuration/AppSetCandidates.hpp"

#include <set>
#include <string>

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"

namespace vz {

std::vector<MenuItemInfo> AppSetCandidates::from(const std::vector<MenuItemInfo>& items) {
    using Path = std::vector<std::string>;
    std::set<Path> parents;
    for (const auto& item : items) {
        const auto& path = item.path;
        for (std::size_t n = 1; n < path.size(); ++n) {
            parents.emplace(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    std::vector<MenuItemInfo> out;
    std::set<Path> seen;
    // The screening is given the number of scanned items.
    MenuScreening screening(items.size());
    for (const auto& item : items) {
        if (!screening.isAllowed(item) || parents.contains(item.path)) {
            continue;
        }
        // The first item of each unquoted path wins, in scan order.
        if (!seen.insert(MenuPicker::unquotedPath(item.path)).second) {
            continue;
        }
        out.push_back(item);
    }
    return out;
}

}  // namespace vz
