/*
 * Tracks which number hotkeys, indices 0 to 5, should be registered. wanted computes the target
 * set, sync returns the keys to unregister and the keys to try, and record stores each attempt's
 * outcome. badges leaves out keys given up after maxAttempts failures.
 */
#include "core/configuration/NumberKeys.hpp"

namespace vz {

std::set<int> NumberKeys::wanted(bool visible, const std::vector<bool>& enabled, bool searchOpen) {
    std::set<int> out;
    if (!visible || searchOpen) {
        return out;
    }
    for (int i = 0; i < 6 && static_cast<std::size_t>(i) < enabled.size(); ++i) {
        if (enabled[static_cast<std::size_t>(i)]) {
            out.insert(i);
        }
    }
    return out;
}

NumberKeys::Changes NumberKeys::sync(const std::set<int>& wantedKeys) {
    Changes changes;
    // Loops over a copy, because erasing from registered while iterating it would invalidate the
    // iterator.
    for (int index : std::set<int>(registered)) {
        if (!wantedKeys.contains(index)) {
            changes.toUnregister.push_back(index);
            registered.erase(index);
        }
    }
    // An empty wanted set resets all failure counts, so keys that were given up are tried again on
    // the next sync.
    if (wantedKeys.empty()) {
        failures.clear();
    }
    for (int index : wantedKeys) {
        if (!registered.contains(index) && !isGivenUp(index)) {
            // A key joins registered only when record later reports success.
            changes.toRegister.push_back(index);
        }
    }
    return changes;
}

bool NumberKeys::isGivenUp(int index) const {
    auto it = failures.find(index);
    return it != failures.end() && it->second >= maxAttempts;
}

void NumberKeys::record(int index, bool success) {
    if (success) {
        registered.insert(index);
        failures.erase(index);
    } else {
        ++failures[index];
    }
}

std::set<int> NumberKeys::badges(const std::set<int>& wantedKeys) const {
    std::set<int> out;
    for (int index : wantedKeys) {
        if (!isGivenUp(index)) {
            out.insert(index);
        }
    }
    return out;
}

}  // namespace vz
