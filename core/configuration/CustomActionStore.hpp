#pragma once

#include <vector>

#include "core/base/Defaults.hpp"
#include "core/configuration/CustomAction.hpp"

namespace vz {

// The custom commands in the defaults: one JSON list stored as data under "actions.v1.list".
struct CustomActionStore {
    static constexpr const char* key = "actions.v1.list";

    // Element by element: an element that cannot be read is skipped, and of two records with one
    // id the first wins.
    static std::vector<CustomAction> load(const Defaults& defaults);
    static void save(const std::vector<CustomAction>& actions, Defaults& defaults);
    // The records of a stored value (the data under the key).
    static std::vector<CustomAction> decode(const Data& data);
    static Data encode(const std::vector<CustomAction>& actions);
};

}  // namespace vz
