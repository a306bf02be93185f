#pragma once

#include <cstdint>

#include "platform/api/Keys.hpp"

namespace vz {

// Keyboard event flag bits, and their conversion to and from the modifier mask that keystrokes
// and hot keys store. The names of Keys::EventFlag, kept for the keystroke code.
struct KeystrokeFlags {
    static constexpr std::uint64_t command = Keys::EventFlag::command;
    static constexpr std::uint64_t shift = Keys::EventFlag::shift;
    static constexpr std::uint64_t option = Keys::EventFlag::option;
    static constexpr std::uint64_t control = Keys::EventFlag::control;
    static constexpr std::uint64_t capsLock = Keys::EventFlag::capsLock;
    static constexpr std::uint64_t numericPad = Keys::EventFlag::numericPad;
    static constexpr std::uint64_t function = Keys::EventFlag::function;

    // The modifier bits of the command, shift, option and control flags; every other flag is
    // dropped.
    static constexpr std::uint32_t carbon(std::uint64_t eventFlags) {
        return Keys::modifiersOfEventFlags(eventFlags);
    }
    // The event flags of the four modifier bits; every other bit is dropped.
    static constexpr std::uint64_t event(std::uint32_t carbonModifiers) {
        return Keys::eventFlagsOfModifiers(carbonModifiers);
    }
};

}  // namespace vz
