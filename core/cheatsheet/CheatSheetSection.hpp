#pragma once

#include <string>
#include <vector>

#include "core/cheatsheet/CheatSheetEntry.hpp"

namespace vz {

// The shortcuts of one top-level menu, under the menu's title.
struct CheatSheetSection {
    std::string menu;
    std::vector<CheatSheetEntry> entries;

    const std::string& id() const { return menu; }

    bool operator==(const CheatSheetSection&) const = default;
};

}  // namespace vz
