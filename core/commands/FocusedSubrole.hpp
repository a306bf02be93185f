#pragma once

#include <cstdint>
#include <optional>

#include "core/commands/KeystrokeGuard.hpp"

namespace vz {

class FocusedElement;

// The time-limited read of the subrole of a process's focused element.
struct FocusedSubrole {
    // Success: none (the caller reads the value); no value and attribute unsupported: a value of
    // none; cannot complete: timed out; anything else: failed.
    static std::optional<KeystrokeGuard::SubroleRead> classify(std::int32_t error);
    // Blocks for at most about twice `timeout` seconds (two messages).
    static KeystrokeGuard::SubroleRead read(FocusedElement& source, std::int32_t pid,
                                            float timeout);
};

}  // namespace vz
