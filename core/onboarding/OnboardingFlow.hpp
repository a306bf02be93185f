#pragma once

#include <cstdint>

namespace vz {

// The pages of the welcome flow.
enum class OnboardingStep : std::uint8_t { welcome, sample, access, starter };

// Where the welcome flow starts and why: after an update, or to repair access that reads
// nothing.
struct OnboardingFlow {
    OnboardingStep step = OnboardingStep::welcome;
    bool isFinished = false;
    bool finishesOnStrip = false;
    bool afterUpdate = false;
    bool repair = false;

    bool operator==(const OnboardingFlow&) const = default;
};

}  // namespace vz
