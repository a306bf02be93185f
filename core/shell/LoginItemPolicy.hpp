#pragma once

#include <optional>
#include <string>

#include "core/shell/LoginItemStatus.hpp"

namespace vz {

// Which copy of the program may start at login. The desktop starts whichever copy registered
// itself, so only a copy that runs from the Applications folder in the user's home may hold the
// switch; the other cases are explained in one sentence.
struct LoginItemPolicy {
    static const std::string& whyApplications();

    // Whether the bundle at `bundlePath` (the folder that holds the program) may switch login
    // startup: its name ends in ".app" and it sits directly in `home`/Applications. Both paths
    // are compared in their standard form ("." and ".." resolved, no trailing slash), without
    // touching the file system.
    static bool canToggle(const std::string& bundlePath, const std::string& home);
    static bool isOn(LoginItemStatus status);
    // A registration exists (or waits for approval) for a copy that may not hold the switch.
    static bool canTurnOffStale(LoginItemStatus status, bool canToggle);
    // The sentence shown under the switch, or none.
    static std::optional<std::string> explanation(LoginItemStatus status, bool canToggle);
};

}  // namespace vz
