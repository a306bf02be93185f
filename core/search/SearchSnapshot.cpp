/*
 * Captures the target's identity and keeps only the scan's search candidates, so ranking needs no
 * further screening.
 */
#include "core/search/SearchSnapshot.hpp"

#include "core/search/MenuSearch.hpp"

namespace vz {

SearchSnapshot::SearchSnapshot(const MenuTarget& target, const std::vector<MenuItemInfo>& items)
    : pid(target.pid),
      appName(target.name),
      bundleID(target.bundleID),
      items(MenuSearch::candidates(items)) {}

}  // namespace vz
