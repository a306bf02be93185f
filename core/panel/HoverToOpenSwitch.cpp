/*
 * Supplies the help text and the position-dependent note shown with the hover-to-open switch.
 */
#include "core/panel/HoverToOpenSwitch.hpp"

namespace vz {

std::string HoverToOpenSwitch::help() {
    return "Rest the pointer on the notch, or click it, and the strip opens. Works only with the "
           "strip at the top, not at the bottom.";
}

std::string HoverToOpenSwitch::note(StripPosition position) {
    // Any position other than the top gets the warning, which also says the stored choice is kept.
    if (position != StripPosition::top) {
        return "Works only with the strip at the top, not at the bottom. Your choice is kept for "
               "when you move it back.";
    }
    return "Displays without a notch open with the shortcut only; the strip sits at the top "
           "centre of the screen.";
}

}  // namespace vz
