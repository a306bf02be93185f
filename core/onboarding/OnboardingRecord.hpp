#pragma once

#include <array>

#include "core/base/Defaults.hpp"

namespace vz {

// Whether the welcome flow still opens by itself at launch: it does until it has been done once,
// and never for someone who used the program before the flag existed.
struct OnboardingRecord {
    OnboardingRecord() = delete;

    static constexpr const char* doneKey = "settings.v1.onboardingDone";
    // Keys whose presence, with a value of any type, shows that the program ran here before: the
    // settings store's version and the pins, and preferences of earlier versions.
    static constexpr std::array<const char*, 6> earlierUserKeys = {
        "settings.version", "hotKey", "hoverToOpen", "detectMeet", "appPins", "globalPins"};

    // Whether the welcome flow should open by itself. An earlier user counts as done, and the
    // flag is stored for them.
    static bool isPending(Defaults& defaults);
    static void markDone(Defaults& defaults) { defaults.set(doneKey, true); }
};

}  // namespace vz
