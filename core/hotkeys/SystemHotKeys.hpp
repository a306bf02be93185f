#pragma once

#include <optional>
#include <vector>

#include "core/configuration/HotKey.hpp"
#include "platform/api/SymbolicHotKeys.hpp"

namespace vz {

// The system's own shortcuts, read from its symbolic hot-key table, for conflict checks.
struct SystemHotKeys {
    static constexpr const char* codeKey = "kHISymbolicHotKeyCode";
    static constexpr const char* modifiersKey = "kHISymbolicHotKeyModifiers";
    static constexpr const char* enabledKey = "kHISymbolicHotKeyEnabled";

    // The enabled entries with a key code from 0 to 65534 and a modifier value that is not
    // negative, in table order, labelled by the fallback key labels.
    static std::vector<HotKey> parse(const std::vector<SymbolicHotKeyEntry>& table);
    // The enabled shortcuts of the system; empty when its table cannot be read.
    static std::vector<HotKey> read(const SymbolicHotKeys& source);
};

}  // namespace vz
