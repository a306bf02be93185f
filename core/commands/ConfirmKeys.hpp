#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/api/Keys.hpp"

namespace vz {

// The keys that press the cancelling button of a run or send prompt.
struct ConfirmKeys {
    static constexpr std::uint16_t escapeKeyCode = Keys::Code::escape;
    static constexpr std::uint16_t returnKeyCode = Keys::Code::returnKey;
    static constexpr std::uint16_t enterKeyCode = Keys::Code::keypadEnter;

    // With Command held: exactly Command-period, whatever the key code. Without: Escape, Return
    // or Enter.
    static bool cancels(std::uint16_t keyCode, const std::optional<std::string>& characters,
                        bool command) {
        if (command) {
            return characters && *characters == ".";
        }
        return keyCode == escapeKeyCode || keyCode == returnKeyCode || keyCode == enterKeyCode;
    }
};

}  // namespace vz
