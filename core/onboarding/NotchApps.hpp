#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/configuration/StripPreferences.hpp"

namespace vz {

// An app that opens its own panel when the pointer rests on the notch.
struct NotchApp {
    std::string bundleID;
    bool operator==(const NotchApp&) const = default;
};

// The two ways out when another notch app runs: stop opening the strip from the notch (the hot
// key and the menu-bar icon still open it), or move the strip to the bottom of the screen.
enum class NotchAppFix : std::uint8_t { shortcutOnly, bottom };

// The notice that another app may open from the notch together with the strip.
struct NotchAppNotice {
    std::vector<NotchApp> apps;
    std::vector<NotchAppFix> fixes{NotchAppFix::shortcutOnly, NotchAppFix::bottom};
    bool operator==(const NotchAppNotice&) const = default;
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
    // The notice, exactly when such apps run, a screen the strip may use has a notch hover zone,
    // hovering opens the strip and the strip is at the top.
    static std::optional<NotchAppNotice> notice(const std::vector<NotchApp>& running,
                                                const StripPreferences& prefs, bool hasHoverZone);
};

}  // namespace vz
