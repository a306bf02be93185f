/*
 * Gives a failed registration a second try and words the texts for keys that could not be
 * restored.
 */
#include "core/hotkeys/HotKeyRecovery.hpp"

namespace vz {

bool HotKeyRecovery::retryOnce(const std::function<bool()>& attempt) {
    // The second attempt runs only when the first answers false, and its result is the answer.
    return attempt() || attempt();
}

std::string HotKeyRecovery::lostMessage(const HotKey& key) {
    return key.displayText() +
           " stopped working: the desktop did not give it back. Record it again here, or choose "
           "another one.";
}

std::string HotKeyRecovery::sameAsOtherMessage(const HotKey& key) {
    return key.displayText() +
           " is still used by the other shortcut, so it was not restored. Change that one first.";
}

}  // namespace vz
