/*
 * Runs the final checks before keys are posted, in a fixed order, and returns the notice of the
 * first check that fails or else a decision to send.
 */
#include "core/commands/KeystrokeGuard.hpp"

namespace vz {

KeystrokeGuard::Decision KeystrokeGuard::decide(std::optional<std::int32_t> targetPID,
                                                std::int32_t ownPID, bool secureInputEnabled,
                                                const std::function<SubroleRead()>& subrole) {
    // A missing target, a process ID of zero or below, and this program's own ID all count as no
    // target.
    if (!targetPID || *targetPID <= 0 || *targetPID == ownPID) {
        return Decision::block(noTargetNotice);
    }
    if (secureInputEnabled) {
        return Decision::block(secureInputNotice);
    }
    // An empty callback counts as a failed read, so, like a timeout, it blocks with the unreadable
    // notice; a read with no subrole goes on to send.
    const SubroleRead read = subrole ? subrole() : SubroleRead::failure();
    if (read.kind != SubroleRead::value) {
        return Decision::block(unreadableNotice);
    }
    if (read.subrole && *read.subrole == secureSubrole) {
        return Decision::block(secureFieldNotice);
    }
    return Decision::sending();
}

}  // namespace vz
