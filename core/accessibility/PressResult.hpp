#pragma once

#include <cstdint>

namespace vz {

// What came of pressing a menu command.
enum class PressResult : std::uint8_t {
    // The app accepted the press.
    pressed,
    // The path did not lead to a command that may be pressed.
    notFound,
    // The command exists and is disabled.
    disabled,
    // No menu bar could be had, or the app refused the press.
    failed,
    // The press was sent but the app did not answer in time; it may still take effect.
    unconfirmed,
};

}  // namespace vz
