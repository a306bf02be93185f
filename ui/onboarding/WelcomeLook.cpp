/*
 * Reads the colour scheme, contrast and motion options from the display settings, or defaults when
 * there are none.
 */
#include "ui/onboarding/WelcomeLook.hpp"

#include "platform/api/DisplaySettings.hpp"

namespace vz {

WelcomeLook WelcomeLook::of(const DisplaySettings* display) {
    if (display == nullptr) {
        return {};
    }
    return {display->darkAppearance(), display->increaseContrast(), display->reduceMotion()};
}

}  // namespace vz
