#pragma once

#include <string>

namespace vz {

// One app the strip editor's scope picker offers: its bundle id (the row's key) and the name the
// row shows.
struct AppChoice {
    std::string bundleID;
    std::string name;

    bool operator==(const AppChoice&) const = default;
};

}  // namespace vz
