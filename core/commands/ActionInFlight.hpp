#pragma once

#include <set>
#include <string>

#include "core/base/UUID.hpp"

namespace vz {

// The custom commands running now, so that none is started twice at the same time.
struct ActionInFlight {
    std::set<UUID> ids;

    // False, changing nothing, when the command is running already.
    bool begin(const UUID& id) { return ids.insert(id).second; }
    void end(const UUID& id) { ids.erase(id); }
    bool isBusy(const UUID& id) const { return ids.count(id) != 0; }
    bool isEmpty() const { return ids.empty(); }

    // “<name>” is already running.
    static std::string busyMessage(const std::string& name) {
        return "\u201C" + name + "\u201D is already running.";
    }

    bool operator==(const ActionInFlight&) const = default;
};

}  // namespace vz
