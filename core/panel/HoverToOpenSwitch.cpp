#include "core/panel/HoverToOpenSwitch.hpp"

namespace vz {

std::string HoverToOpenSwitch::help() {
    return "Rest the pointer on the notch, or click it, and the strip opens. Works only with the "
           "strip at the top, not at the bottom.";
}

std::string HoverToOpenSwitch::note(StripPosition position, bool anyNotch) {
    if (position != StripPosition::top) {
        return "Works only with the strip at the top, not at the bottom. Your choice is kept for "
               "when you move it back.";
    }
    if (!anyNotch) {
        return "No display here has a notch, so resting the pointer at the top of the screen opens "
               "nothing: the strip opens with the shortcut or from the tray icon, at the top "
               "centre.";
    }
    return "Displays without a notch open with the shortcut only; the strip sits at the top "
           "centre of the screen.";
}

}  // namespace vz
