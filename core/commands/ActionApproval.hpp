#pragma once

#include <optional>
#include <string>

#include "core/base/Data.hpp"
#include "core/configuration/CustomActionKind.hpp"
#include "core/configuration/HotKey.hpp"

namespace vz {

// The approvals of custom commands: a keyed code over exactly what a command does.
struct ActionApproval {
    // The signed bytes: the kind's raw value, 0x00, the payload (a keystroke's canonical text, or
    // "invalid:" and the payload when it does not decode), and with a hot key 0x00 and
    // "hotkey=<code>;<modifiers & 0x1B00>".
    static Data message(CustomActionKind kind, const std::string& payload,
                        const std::optional<HotKey>& hotKey);
    // Different lengths are unequal; otherwise every byte is compared, without an early exit.
    static bool constantTimeEqual(const Data& a, const Data& b);
};

}  // namespace vz
