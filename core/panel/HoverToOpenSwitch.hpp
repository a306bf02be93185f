#pragma once

#include <string>

#include "core/panel/StripPosition.hpp"

namespace vz {

// Texts and rules of the settings window's hover-to-open switch.
struct HoverToOpenSwitch {
    HoverToOpenSwitch() = delete;

    static std::string help();
    static std::string note(StripPosition position);
    // The switch can be changed only while the strip opens from the notch (at the top).
    static bool isEnabled(StripPosition position) { return position.opensFromNotch(); }
    // What the switch shows: on only when the stored preference is on and the strip is at the
    // top. Moving the strip to the bottom keeps the stored preference as it is.
    static bool shownOn(bool hoverToOpen, StripPosition position) {
        return hoverToOpen && position.opensFromNotch();
    }
};

}  // namespace vz
