#pragma once

#include "core/design/ZezizIdu.hpp"

namespace vz {

class DisplaySettings;

// What the welcome window is drawn in: the colour scheme, the contrast and whether motion is
// reduced, as the display settings say.
struct WelcomeLook {
    bool dark = false;
    bool increasedContrast = false;
    bool reduceMotion = false;

    const DesignTokens::ZezizIdu::Colors& colors() const {
        return DesignTokens::ZezizIdu::Colors::colors(dark, increasedContrast);
    }
    // Light, standard contrast and full motion without display settings.
    static WelcomeLook of(const DisplaySettings* display);

    bool operator==(const WelcomeLook&) const = default;
};

}  // namespace vz
