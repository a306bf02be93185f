/*
 * Converts between keyboard event flag bits and a smaller modifier mask through one table of four
 * pairs, so both directions use the same pairing; a flag or bit with no pair is dropped either
 * way.
 */
#include "core/commands/KeystrokeFlags.hpp"

#include <array>
#include <utility>

namespace vz {

namespace {

// Each pair links an event flag to its modifier bit: command with 0x100, shift with 0x200, option
// with 0x800, control with 0x1000.
constexpr std::array<std::pair<std::uint64_t, std::uint32_t>, 4> pairs = {{
    {KeystrokeFlags::command, 0x100},
    {KeystrokeFlags::shift, 0x200},
    {KeystrokeFlags::option, 0x800},
    {KeystrokeFlags::control, 0x1000},
}};

}  // namespace

// For example, event flags holding command and shift give 0x100 | 0x200 = 0x300; caps lock adds
// nothing.
std::uint32_t KeystrokeFlags::carbon(std::uint64_t eventFlags) {
    std::uint32_t out = 0;
    for (const auto& [flag, bit] : pairs) {
        if (eventFlags & flag) {
            out |= bit;
        }
    }
    return out;
}

std::uint64_t KeystrokeFlags::event(std::uint32_t carbonModifiers) {
    std::uint64_t out = 0;
    for (const auto& [flag, bit] : pairs) {
        if (carbonModifiers & bit) {
            out |= flag;
        }
    }
    return out;
}

}  // namespace vz
