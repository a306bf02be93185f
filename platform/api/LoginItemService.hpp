#pragma once

#include <cstdint>
#include <string>

#include "platform/api/Expected.hpp"

namespace vz {

// Starting the program when the user logs in: whether this copy is registered with the desktop,
// and registering or removing it.
class LoginItemService {
  public:
    enum class Status : std::uint8_t {
        // Nothing is registered.
        notRegistered,
        // This copy starts at login.
        enabled,
        // This copy is registered, but the desktop's settings keep it from starting until the
        // user turns it on there.
        requiresApproval,
        // A registration exists, but not for a copy that can be found.
        notFound,
    };

    virtual ~LoginItemService() = default;

    virtual Status status() const = 0;
    // Makes this copy start at login; a failure says what went wrong.
    virtual Expected<void, std::string> registerItem() = 0;
    // Removes the registration; removing none succeeds.
    virtual Expected<void, std::string> unregister() = 0;
};

}  // namespace vz
