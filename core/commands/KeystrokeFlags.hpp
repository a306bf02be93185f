#pragma once

#include <cstdint>

namespace vz {

// Keyboard event flag bits, and their conversion to and from the Carbon modifier bits that
// keystrokes and hot keys store (command 0x100, shift 0x200, option 0x800, control 0x1000).
struct KeystrokeFlags {
    static constexpr std::uint64_t command = 0x100000;
    static constexpr std::uint64_t shift = 0x20000;
    static constexpr std::uint64_t option = 0x80000;
    static constexpr std::uint64_t control = 0x40000;
    static constexpr std::uint64_t capsLock = 0x10000;
    static constexpr std::uint64_t numericPad = 0x200000;
    static constexpr std::uint64_t function = 0x800000;

    // The Carbon bits of the command, shift, option and control flags; every other flag is dropped.
    static std::uint32_t carbon(std::uint64_t eventFlags);
    // The event flags of the four Carbon modifier bits; every other bit is dropped.
    static std::uint64_t event(std::uint32_t carbonModifiers);
};

}  // namespace vz
