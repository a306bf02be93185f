#pragma once

#include <string>

#include "core/accessibility/StripButton.hpp"
#include "core/live/PreviewZoom.hpp"
#include "core/live/ZoomStep.hpp"

namespace vz {

// How the zoom row shows each step, whatever face the zoom button carries: its title (also the
// label), its symbol and its tooltip, which is also its name for assistive technology.
struct ZoomStepFace {
    ZoomStepFace() = delete;

    static std::string title(ZoomStep step);
    static std::string symbol(ZoomStep step);
    static std::string help(ZoomStep step);

    // The strip button that shows a zoom button: the step's title as title and label, its
    // symbol, the menu "Zoom" and the path "Zoom" + title, enabled as the zoom button; nothing
    // else set.
    static StripButton button(const PreviewZoom::Button& zoom);
};

}  // namespace vz
