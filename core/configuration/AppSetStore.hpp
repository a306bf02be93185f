#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Defaults.hpp"
#include "core/configuration/AppSet.hpp"

namespace vz {

// The app sets, one per app by bundle id, stored as one JSON object under "appSets.v1". Every set
// kept is cleaned, and its bundle id is its key.
struct AppSetStore {
    static constexpr const char* key = "appSets.v1";
    // Where a record that is not one JSON object is kept when a write replaces it.
    static constexpr const char* unreadableKey = "appSets.v1.unreadable";

    AppSetStore() = default;
    // Empty keys dropped; every set cleaned and given its key as bundle id.
    explicit AppSetStore(const std::map<std::string, AppSet>& sets);

    const std::map<std::string, AppSet>& sets() const { return sets_; }

    // Member by member: a member that cannot be read (however deep it nests) is skipped; the
    // record is not rewritten.
    static AppSetStore load(const Defaults& defaults);
    // Writes every set of the store. A stored member that cannot be read is written back as it
    // was, so that one bad member never takes the others' place; a record that is not an
    // object is kept under `unreadableKey`.
    void save(Defaults& defaults) const;
    // Writes only the given sets into the stored record, keeping every other member as it was
    // (an unreadable one as written).
    static void merge(const std::vector<AppSet>& sets, Defaults& defaults);

    std::optional<AppSet> set(const std::optional<std::string>& bundleID) const;
    std::vector<std::string> bundleIDs() const;
    void store(const AppSet& set);
    void reset(const std::string& bundleID) { sets_.erase(bundleID); }
    void update(const std::string& bundleID, const std::function<void(AppSet&)>& edit);
    // Stores the set and answers the custom commands that only the replaced set used and that
    // now have no use left (no set, no pin, no button hot key).
    std::set<UUID> replace(const AppSet& set, const std::vector<CustomAction>& actions,
                           const std::set<UUID>& hotKeyed);
    void removeAction(const UUID& actionID);

    bool operator==(const AppSetStore&) const = default;

  private:
    std::map<std::string, AppSet> sets_;
};

}  // namespace vz
