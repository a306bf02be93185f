/*
 * Lists the store's app sets as named choices: `all` names and sorts them, and `matching` picks
 * from that sorted list by bundle id.
 */
#include "core/shell/SavedStripChoice.hpp"

#include <algorithm>
#include <map>

#include "core/base/Text.hpp"

namespace vz {

std::vector<SavedStripChoice> SavedStripChoice::all(const AppSetStore& store) {
    std::vector<SavedStripChoice> out;
    for (const auto& [bundleID, set] : store.sets()) {
        std::string name = Text::trimmingWhitespace(set.appName);
        // A name made only of blanks trims to empty and falls back to the bundle id.
        if (name.empty()) {
            name = bundleID;
        }
        out.push_back(SavedStripChoice{bundleID, std::move(name)});
    }
    std::sort(out.begin(), out.end(), [](const SavedStripChoice& a, const SavedStripChoice& b) {
        const auto order = Text::localizedCaseInsensitiveCompare(a.name, b.name);
        if (order != 0) {
            return order < 0;
        }
        // Names that are equal when case is ignored are ordered by bundle id, so the order does
        // not depend on the store's own order.
        return a.bundleID < b.bundleID;
    });
    return out;
}

std::vector<SavedStripChoice> SavedStripChoice::matching(const std::vector<std::string>& bundleIDs,
                                                         const AppSetStore& store) {
    std::map<std::string, SavedStripChoice> byID;
    for (auto& choice : all(store)) {
        // try_emplace keeps the first entry for an id, so if the store yields an id twice, the one
        // sorted first is kept.
        byID.try_emplace(choice.bundleID, choice);
    }
    std::vector<SavedStripChoice> out;
    for (const auto& id : bundleIDs) {
        if (auto it = byID.find(id); it != byID.end()) {
            out.push_back(it->second);
        }
    }
    return out;
}

}  // namespace vz
