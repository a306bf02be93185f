#pragma once

#include "core/cheatsheet/CheatSheetModifiers.hpp"
#include "core/cheatsheet/CheatSheetTriggerMode.hpp"

namespace vz {

// The input state at the moment the cheat sheet is about to open, and the last test made
// against it. Made afresh for every opening.
struct CheatSheetGate {
    // The modifiers held now.
    CheatSheetModifiers modifiers{};
    // The mouse buttons held now, one bit each.
    int pressedMouseButtons = 0;
    // Secure keyboard entry is on somewhere.
    bool secureInput = false;
    // Seconds since the latest key press, scroll or mouse-button press anywhere (modifier changes
    // do not count).
    double secondsSinceOtherInput = 0;

    // Whether the sheet may open for a gesture of this mode that lasted `gestureLength` seconds:
    // the modifiers the gesture ends with (Command alone for a hold, none after a double tap), no
    // mouse button, no secure input, and no other input during the gesture.
    bool allows(CheatSheetTriggerMode mode, double gestureLength) const;

    bool operator==(const CheatSheetGate&) const = default;
};

}  // namespace vz
