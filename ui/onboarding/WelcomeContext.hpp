#pragma once

#include "ui/onboarding/WelcomeLook.hpp"

namespace vz {

class OnboardingModel;
class StripModel;
class DisplaySettings;

// What every part of the welcome window draws from: the onboarding model, the strip model (the
// user's strip, front app and preferences), the display settings (none: a light system with the
// default options) and the look taken from them.
struct WelcomeContext {
    OnboardingModel& model;
    StripModel& strip;
    DisplaySettings* display = nullptr;
    WelcomeLook look{};
};

}  // namespace vz
