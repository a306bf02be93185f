#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/Keystroke.hpp"

namespace vz {

// The key combinations that can quit an app, lock the screen, log out or shut down.
struct KeystrokeDenylist {
    struct Entry {
        std::uint16_t keyCode;
        std::optional<std::string> character;  // the key's letter, matched against a label
        std::uint32_t modifiers;
        bool operator==(const Entry&) const = default;
    };

    static const std::vector<Entry>& entries();

    // The key code and the modifiers masked with Keys::Modifier::all equal one entry's.
    static bool isDenied(std::uint16_t keyCode, std::uint32_t modifiers);
    // Also by the label, so that Command-Q recorded on a layout with Q elsewhere is denied too.
    static bool isDenied(const Keystroke& keystroke);
    // A payload that does not parse counts as denied.
    static bool isDeniedPayload(std::string_view payload);
};

}  // namespace vz
