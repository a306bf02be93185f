/*
 * Reports the welcome flow as pending unless the done flag is set, or a key left by an earlier
 * user exists, which also sets it.
 */
#include "core/onboarding/OnboardingRecord.hpp"

namespace vz {

bool OnboardingRecord::isPending(Defaults& defaults) {
    if (defaults.boolean(doneKey).value_or(false)) {
        return false;
    }
    for (const char* key : earlierUserKeys) {
        if (defaults.contains(key)) {
            markDone(defaults);
            return false;
        }
    }
    return true;
}

}  // namespace vz
