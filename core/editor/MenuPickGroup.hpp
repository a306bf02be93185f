#pragma once

#include <string>
#include <vector>

#include "core/editor/MenuPickEntry.hpp"

namespace vz {

// The pick entries of one top-level menu, in the order they had in the grouped list.
struct MenuPickGroup {
    std::string menu{};
    std::vector<MenuPickEntry> entries{};

    const std::string& id() const { return menu; }

    bool operator==(const MenuPickGroup&) const = default;
};

}  // namespace vz
