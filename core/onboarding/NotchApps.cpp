#include "core/onboarding/NotchApps.hpp"

#include <set>

#include "core/base/Text.hpp"

namespace vz {

const std::vector<NotchApp>& NotchApps::known() {
    // The onboarding work fills this list with the published bundle ids of the notch utilities.
    static const std::vector<NotchApp> apps;
    return apps;
}

std::vector<NotchApp> NotchApps::running(const std::vector<std::optional<std::string>>& running,
                                         const std::vector<NotchApp>& known) {
    std::set<std::string> lowered;
    for (const auto& id : running) {
        if (id) {
            lowered.insert(Text::lowercased(*id));
        }
    }
    std::vector<NotchApp> result;
    for (const auto& app : known) {
        if (lowered.contains(Text::lowercased(app.bundleID))) {
            result.push_back(app);
        }
    }
    return result;
}

std::optional<NotchAppNotice> NotchApps::notice(const std::vector<NotchApp>& running,
                                                const StripPreferences& prefs, bool hasHoverZone) {
    if (running.empty() || !hasHoverZone || !prefs.hoverToOpen ||
        prefs.stripPosition != StripPosition::top) {
        return std::nullopt;
    }
    return NotchAppNotice{running};
}

}  // namespace vz
