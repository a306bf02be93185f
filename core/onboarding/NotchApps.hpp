#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vz {

// An app that opens its own panel when the pointer rests on the notch.
struct NotchApp {
    std::string bundleID;
    bool operator==(const NotchApp&) const = default;
};

// The apps that may open from the notch at the same time as the strip.
struct NotchApps {
    NotchApps() = delete;

    // The known notch apps.
    static const std::vector<NotchApp>& known();
    // The known apps, in the known list's order, whose bundle id equals one of the running bundle
    // ids without regard to case; absent running ids are ignored.
    static std::vector<NotchApp> running(const std::vector<std::optional<std::string>>& running,
                                         const std::vector<NotchApp>& known);
};

}  // namespace vz
