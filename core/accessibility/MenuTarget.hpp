#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// The app whose menus are read.
struct MenuTarget {
    std::int32_t pid = 0;
    // The app's name.
    std::string name;
    // An app's name comes from its desktop entry or the accessibility bus: it is kept as one
    // clean line of at most this many characters.
    static constexpr std::size_t longestName = 100;
    // Its menus' titles, where the settings and messages name a command by them, are shown as
    // one clean line of at most this many characters.
    static constexpr std::size_t longestTitle = 200;
    std::optional<std::string> bundleID;

    bool operator==(const MenuTarget&) const = default;
};

}  // namespace vz
