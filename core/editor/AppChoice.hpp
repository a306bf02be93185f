#pragma once

#include <string>

namespace vz {

// One app the strip editor's scope picker offers, or the app chooser answers: its bundle id (its
// desktop entry id here; the row's key) and the name the row shows.
struct AppChoice {
    std::string bundleID;
    std::string name;

    bool operator==(const AppChoice&) const = default;
};

}  // namespace vz
