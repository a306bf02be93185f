/*
 * Tests a captured input state against a finished gesture of the given mode.
 */
#include "core/cheatsheet/CheatSheetGate.hpp"

#include <algorithm>

namespace vz {

bool CheatSheetGate::allows(CheatSheetTriggerMode mode, double gestureLength) const {
    if (mode == CheatSheetTriggerMode::off) {
        return false;
    }
    const CheatSheetModifiers expected = mode == CheatSheetTriggerMode::hold
                                             ? CheatSheetModifiers(CheatSheetModifiers::command)
                                             : CheatSheetModifiers();
    if (modifiers != expected || pressedMouseButtons != 0 || secureInput) {
        return false;
    }
    // A negative length is clamped to zero; a 1.0-second hold needs secondsSinceOtherInput of at
    // least 1.0.
    return secondsSinceOtherInput >= std::max(gestureLength, 0.0);
}

}  // namespace vz
