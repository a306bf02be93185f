#pragma once

#include <string>

#include "core/panel/StripPosition.hpp"

namespace vz {

// Texts and rules of the settings window's hover-to-open switch. `anyNotch` says whether a
// display here has a notch: without one nothing opens the strip by hover or by a click at the
// top, so the switch shows off and cannot be changed (the General page leaves it out), and the
// stored choice stays for a display with a notch.
struct HoverToOpenSwitch {
    HoverToOpenSwitch() = delete;

    static std::string help();
    // The line under the switch, which shows only where a display has a notch.
    static std::string note(StripPosition position);
    // The switch can be changed only while the strip opens from a notch (at the top).
    static bool isEnabled(StripPosition position, bool anyNotch = true) {
        return anyNotch && position.opensFromNotch();
    }
    // What the switch shows: on only when the stored preference is on, the strip is at the top
    // and a notch is there to open from. Moving the strip to the bottom keeps the stored
    // preference as it is.
    static bool shownOn(bool hoverToOpen, StripPosition position, bool anyNotch = true) {
        return hoverToOpen && isEnabled(position, anyNotch);
    }
};

}  // namespace vz
