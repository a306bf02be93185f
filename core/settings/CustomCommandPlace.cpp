#include "core/settings/CustomCommandPlace.hpp"

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Text.hpp"
#include "core/strip/StripComposition.hpp"

namespace vz {

namespace {

// Whether the strip of the app (none: an app with nothing of its own) shows the command: ahead
// of the app's own places, or among them.
bool shows(const CustomAction& action, const std::optional<std::string>& bundleID,
           const std::vector<CustomAction>& actions, const PinStore& pins,
           const AppSetStore& sets) {
    const auto own = StripComposition::ownCommands(bundleID, sets);
    if (own.contains(action.id)) {
        return true;
    }
    const auto ahead = StripComposition::ahead(bundleID, pins, actions, own);
    const auto* entry = ahead.command(action.id);
    return entry && entry->place;
}

}  // namespace

std::optional<std::string> CustomCommandPlace::note(const CustomAction& action,
                                                    const std::vector<CustomAction>& actions,
                                                    const PinStore& pins, const AppSetStore& sets,
                                                    const AppName& name) {
    if (!action.pinned || shows(action, action.bundleID, actions, pins, sets)) {
        return std::nullopt;
    }
    const std::string why = "the strip's six places go to the " +
                            std::to_string(StripComposition::places) + " custom commands above.";
    // A command for every app may still show where an app's own places hold one of those above.
    std::string showsIn;
    if (!action.bundleID) {
        for (const auto& [bundleID, set] : sets.sets()) {
            if (shows(action, bundleID, actions, pins, sets)) {
                // The name, or the stored id, as one clean line.
                const auto named = name ? name(bundleID) : std::nullopt;
                showsIn += (showsIn.empty() ? "" : ", ") +
                           Text::displayLine(named.value_or(bundleID), MenuTarget::longestName);
            }
        }
    }
    if (!showsIn.empty()) {
        return "Shows only in " + showsIn + ": elsewhere " + why;
    }
    return "Won't show: " + why;
}

}  // namespace vz
