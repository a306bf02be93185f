#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/PinStore.hpp"

namespace vz {

// What feeds an app's row: its own set turned into a preset, or else its built-in preset with the
// slots the user hid.
struct AppRowSource {
    std::optional<MenuPreset> preset;
    std::vector<std::vector<std::string>> hiddenPresets;
    bool autoFill = true;
    std::set<UUID> setActions;
    bool hasUserSet = false;

    static AppRowSource resolve(const std::optional<std::string>& bundleID, const AppSetStore& sets,
                                const PinStore& pins, const std::vector<CustomAction>& actions,
                                const AppSet::SymbolTest& symbolExists);

    bool operator==(const AppRowSource&) const = default;
};

}  // namespace vz
