#pragma once

#include <vector>

#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/PinStore.hpp"

namespace vz {

// The three stores the strip's row is built from, as one value.
struct ArrangeStores {
    AppSetStore sets;
    PinStore pins;
    std::vector<CustomAction> actions;

    bool operator==(const ArrangeStores&) const = default;
};

}  // namespace vz
