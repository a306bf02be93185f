#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// The app whose menus are read.
struct MenuTarget {
    std::int32_t pid = 0;
    // The app's name.
    std::string name;
    std::optional<std::string> bundleID;

    bool operator==(const MenuTarget&) const = default;
};

}  // namespace vz
