#pragma once

#include <string>
#include <vector>

#include "core/configuration/AppSetStore.hpp"

namespace vz {

// One saved strip (an app that has an app set) as offered to other programs.
struct SavedStripChoice {
    std::string bundleID;
    std::string name;

    // Every saved strip, whatever its items, by name (case ignored, as the user's language
    // sorts), then by bundle id. The name is the set's app name without the blanks around it,
    // or the bundle id when nothing else is left.
    static std::vector<SavedStripChoice> all(const AppSetStore& store);
    // The saved strips of the given bundle ids, in the order given: ids without one are
    // skipped, an id given twice gives its strip twice.
    static std::vector<SavedStripChoice> matching(const std::vector<std::string>& bundleIDs,
                                                  const AppSetStore& store);

    bool operator==(const SavedStripChoice&) const = default;
};

}  // namespace vz
