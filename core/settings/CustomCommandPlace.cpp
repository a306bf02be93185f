#include "core/settings/CustomCommandPlace.hpp"

#include "core/strip/StripComposition.hpp"

namespace vz {

std::optional<std::string> CustomCommandPlace::note(const CustomAction& action,
                                                    const std::vector<CustomAction>& actions,
                                                    const PinStore& pins, const AppSetStore& sets) {
    if (!action.pinned) {
        return std::nullopt;
    }
    const auto ahead = StripComposition::ahead(
        action.bundleID, pins, actions, StripComposition::ownCommands(action.bundleID, sets));
    const StripComposition::Entry* entry = ahead.command(action.id);
    if (!entry || entry->place) {
        return std::nullopt;
    }
    return "Won't show: the strip's six places go to the " + std::to_string(ahead.commands()) +
           " custom commands above.";
}

}  // namespace vz
