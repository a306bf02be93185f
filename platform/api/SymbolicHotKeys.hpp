#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vz {

// One value of the system's symbolic hot-key table. Booleans count as numbers (0 or 1), as they
// do in the home platform's property lists.
using SymbolicHotKeyValue = std::variant<bool, std::int64_t, double, std::string>;
// One entry of the table: the key code, the modifier mask (home-platform bits) and whether it is
// enabled, under the table's own keys, with whatever else the system puts there.
using SymbolicHotKeyEntry = std::map<std::string, SymbolicHotKeyValue>;

// The system's own keyboard shortcuts (Spotlight, input sources, screenshots, …).
class SymbolicHotKeys {
  public:
    virtual ~SymbolicHotKeys() = default;
    // The table as the system gives it; none when it cannot be read.
    virtual std::optional<std::vector<SymbolicHotKeyEntry>> copySymbolicHotKeys() const = 0;
};

}  // namespace vz
