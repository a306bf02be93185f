#include "core/search/MenuSearch.hpp"

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"

namespace vz {

std::vector<MenuItemInfo> MenuSearch::candidates(const std::vector<MenuItemInfo>& items) {
    MenuPicker::PathSet parents;
    for (const auto& item : items) {
        for (std::size_t n = 1; n < item.path.size(); ++n) {
            parents.emplace(item.path.begin(), item.path.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    // One screening pass over the scan: titles many items share are examined once.
    MenuScreening screening(items.size());
    MenuPicker::PathSet seen;
    std::vector<MenuItemInfo> result;
    for (const auto& item : items) {
        if (!item.enabled || !screening.isAllowed(item) || parents.contains(item.path) ||
            seen.contains(item.path)) {
            continue;
        }
        seen.insert(item.path);
        result.push_back(item);
    }
    return result;
}

}  // namespace vz
