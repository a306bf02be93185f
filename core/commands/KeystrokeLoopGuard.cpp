/*
 * Compares recorded keystrokes with the program's hot keys, turns a clash into the sentence shown
 * to the user, and decides whether a hot-key press falls inside a quiet period.
 */
#include "core/commands/KeystrokeLoopGuard.hpp"

namespace vz {

std::optional<HotKey> KeystrokeLoopGuard::clash(const Keystroke& keystroke,
                                                const std::vector<HotKey>& hotKeys) {
    for (const auto& hotKey : hotKeys) {
        // Both modifier sets are masked with Keystroke::modifierMask before comparing, so bits
        // outside the mask on either side never prevent a clash; the first match in the vector's
        // order wins.
        if (hotKey.keyCode == keystroke.keyCode() &&
            (hotKey.modifiers & Keystroke::modifierMask) ==
                (keystroke.modifiers() & Keystroke::modifierMask)) {
            return hotKey;
        }
    }
    return std::nullopt;
}

std::optional<std::string> KeystrokeLoopGuard::problem(const Keystroke& keystroke,
                                                       const std::vector<HotKey>& reserved) {
    if (auto hotKey = clash(keystroke, reserved)) {
        return hotKey->displayText() +
               " is a Vuviduzo shortcut. A custom command cannot send it; record other keys.";
    }
    return std::nullopt;
}

bool KeystrokeLoopGuard::mayFire(double now, std::optional<double> quietUntil) {
    // A press at exactly quietUntil may fire: with quietUntil 5.0, a press at 4.9 is dropped and
    // one at 5.0 runs.
    return !quietUntil || now >= *quietUntil;
}

}  // namespace vz
