#pragma once

#include <optional>
#include <string>

#include "core/shell/LoginItemStatus.hpp"

namespace vz {

// Which copy of the program may start at login. The desktop starts the program its autostart
// entry names, so only an installed copy (one whose program sits in the bin folder of a system or
// user prefix: /usr/bin, /usr/local/bin, ~/.local/bin, /opt/…/bin) may hold the switch. A copy in a
// build folder or anywhere else may be rebuilt, moved or removed; the other cases are explained in
// one sentence.
struct LoginItemPolicy {
    static const std::string& whyApplications();

    // Whether the copy whose program lives in `bundlePath` (the folder that holds the program)
    // may switch login startup: that folder, in its standard form ("." and ".." resolved, no
    // trailing slash), is named "bin". The file system is not touched.
    static bool canToggle(const std::string& bundlePath);
    static bool isOn(LoginItemStatus status);
    // A registration exists (or waits for approval) for a copy that may not hold the switch.
    static bool canTurnOffStale(LoginItemStatus status, bool canToggle);
    // The sentence shown under the switch, or none.
    static std::optional<std::string> explanation(LoginItemStatus status, bool canToggle);
};

}  // namespace vz
