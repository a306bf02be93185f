#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/commands/Keystroke.hpp"
#include "core/configuration/HotKey.hpp"

namespace vz {

// Keeps the program from firing its own hot keys: keys equal to one of its hot keys are never
// sent, and hot-key presses are dropped for a short while after the program posted keys.
struct KeystrokeLoopGuard {
    static constexpr const char* notice = "Not sent: same as a Vuviduzo shortcut.";
    // Seconds after posting keys during which hot-key presses are dropped.
    static constexpr double echoWindow = 0.3;

    // The first hot key with the keystroke's key code and the same bits of 0x1B00.
    static std::optional<HotKey> clash(const Keystroke& keystroke,
                                       const std::vector<HotKey>& hotKeys);
    // The sentence shown beside recorded keys that equal one of the program's hot keys.
    static std::optional<std::string> problem(const Keystroke& keystroke,
                                              const std::vector<HotKey>& reserved);
    // Whether a hot-key press may run: no quiet period, or it is over. Times are monotonic
    // seconds, so setting the clock back never stretches the quiet period.
    static bool mayFire(double now, std::optional<double> quietUntil);
};

}  // namespace vz
