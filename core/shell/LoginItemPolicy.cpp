/*
 * Decides from the program's folder path and the login item status whether the login switch may be
 * used, and what sentence explains it. `canToggle` is the only function that looks at a path;
 * `canTurnOffStale` and `explanation` take its result as a flag.
 */
#include "core/shell/LoginItemPolicy.hpp"

#include <filesystem>

namespace vz {

namespace {

// The path in its standard form: "." and ".." resolved as written, no trailing slash (but "/"
// itself).
std::filesystem::path standardized(const std::string& path) {
    auto normal = std::filesystem::path(path).lexically_normal();
    // lexically_normal keeps a trailing separator as an empty filename ("/usr/local/bin/").
    // Dropping it leaves "/usr/local/bin", so that `filename()` sees "bin". The root "/" is left
    // as it is.
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

}  // namespace

const std::string& LoginItemPolicy::whyApplications() {
    static const std::string text =
        "Your desktop starts the copy that its autostart entry names. This copy runs from "
        "somewhere other than an installed bin folder, so its entry would name a copy that may "
        "move or be rebuilt. Login startup is available once Vuviduzo is installed, for example "
        "into ~/.local or /usr/local.";
    return text;
}

bool LoginItemPolicy::canToggle(const std::string& bundlePath) {
    // Example: "/usr/local/bin/." and "~/.local/bin/" pass, while "build/bin/../out" normalizes to
    // "build/out" and fails.
    return standardized(bundlePath).filename() == "bin";
}

bool LoginItemPolicy::isOn(LoginItemStatus status) {
    // A registration that waits for approval counts as on.
    return status == LoginItemStatus::enabled || status == LoginItemStatus::requiresApproval;
}

bool LoginItemPolicy::canTurnOffStale(LoginItemStatus status, bool canToggle) {
    return isOn(status) && !canToggle;
}

std::optional<std::string> LoginItemPolicy::explanation(LoginItemStatus status, bool canToggle) {
    // A copy that may not toggle gets the install sentence whatever its status.
    if (!canToggle) {
        return "Install Vuviduzo (into ~/.local or /usr/local) to enable login startup.";
    }
    switch (status) {
        case LoginItemStatus::notRegistered:
        case LoginItemStatus::enabled:
            return std::nullopt;
        case LoginItemStatus::requiresApproval:
            return "Your session keeps Vuviduzo off: turn it on in your desktop's settings for "
                   "startup apps.";
        case LoginItemStatus::notFound:
            return "Your autostart entry for Vuviduzo names another copy, or cannot be read.";
    }
    // Reached only for a status value outside the named cases.
    return std::nullopt;
}

}  // namespace vz
