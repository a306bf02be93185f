/*
 * Derives an entry's path strings: the id joins every element with U+001F, and the submenu joins
 * only the middle elements with " › ".
 */
#include "core/cheatsheet/CheatSheetEntry.hpp"

namespace vz {

std::string CheatSheetEntry::id() const {
    std::string out;
    for (std::size_t i = 0; i < item.path.size(); ++i) {
        if (i > 0) {
            out += '\x1F';
        }
        out += item.path[i];
    }
    return out;
}

std::string CheatSheetEntry::submenu() const {
    std::string out;
    // Starting at 1 and stopping before the last element drops the top menu and the item, so
    // [File, Export, As, PDF] gives "Export › As".
    for (std::size_t i = 1; i + 1 < item.path.size(); ++i) {
        if (i > 1) {
            out += " \u203A ";
        }
        out += item.path[i];
    }
    return out;
}

}  // namespace vz
