#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/configuration/HotKey.hpp"

namespace vz {

// Getting the strip and search hot keys back: a second try at lost registrations, the texts for
// keys that stay lost, and putting the default keys back.
struct HotKeyRecovery {
    // Runs the attempt, and once more when it fails; the last result.
    static bool retryOnce(const std::function<bool()>& attempt);

    static std::string lostMessage(const HotKey& key);
    static std::string sameAsOtherMessage(const HotKey& key);

    // Puts each slot's default key back, in the order given. A default that another slot holds
    // now (after the slots restored before it) is not applied; a refused one gets the failure
    // function's text. Answers the failure text of every slot that was not restored.
    template <class Slot>
    static std::map<Slot, std::string> restoreDefaults(
        const std::vector<std::pair<Slot, HotKey>>& defaults, const std::map<Slot, HotKey>& current,
        const std::function<bool(const Slot&, const HotKey&)>& apply,
        const std::function<std::string(const Slot&, const HotKey&)>& failure) {
        std::map<Slot, HotKey> working = current;
        std::map<Slot, std::string> failures;
        for (const auto& [slot, key] : defaults) {
            bool heldElsewhere = false;
            for (const auto& [other, otherKey] : working) {
                if (!(other == slot) && otherKey.sameKeys(key)) {
                    heldElsewhere = true;
                    break;
                }
            }
            if (heldElsewhere) {
                failures.insert_or_assign(slot, sameAsOtherMessage(key));
            } else if (apply(slot, key)) {
                working.insert_or_assign(slot, key);
            } else {
                failures.insert_or_assign(slot, failure ? failure(slot, key) : std::string());
            }
        }
        return failures;
    }
};

}  // namespace vz
