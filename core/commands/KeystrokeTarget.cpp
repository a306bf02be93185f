/*
 * Picks the process that a strip press sends to from the captured process and the front process,
 * returning either the process ID or a notice.
 */
#include "core/commands/KeystrokeTarget.hpp"

#include "core/commands/KeystrokeGuard.hpp"

namespace vz {

KeystrokeTarget::Resolution KeystrokeTarget::resolve(std::optional<std::int32_t> captured,
                                                     std::optional<std::int32_t> frontPID,
                                                     std::int32_t ownPID) {
    // This check comes first, so with this program in front the press is blocked even when the
    // captured target is valid; an unknown front process skips it.
    if (frontPID && *frontPID == ownPID) {
        return Resolution::block(vuviduzoFrontNotice);
    }
    if (!captured || *captured <= 0 || *captured == ownPID) {
        return Resolution::block(KeystrokeGuard::noTargetNotice);
    }
    return Resolution::sendTo(*captured);
}

}  // namespace vz
