#pragma once

#include <cstdint>

namespace vz {

// Where the program stands as a login item: not registered, registered and on, registered but
// waiting for the user to turn it on in the desktop's settings, or registered for a copy that
// cannot be found.
enum class LoginItemStatus : std::uint8_t { notRegistered, enabled, requiresApproval, notFound };

}  // namespace vz
