#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/base/Defaults.hpp"
#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/PresetSlot.hpp"
#include "core/hotkeys/ButtonHotKey.hpp"

namespace vz {

// Once per preset revision at start-up: every stored set still equal to what an earlier preset
// seeded follows the current preset, and the button hot keys on its buttons follow it.
struct AppSetMigration {
    static constexpr const char* revisionKey = "appSets.presetRevision";

    // The set seeded from the current preset, when the set equals an earlier seeding; none when
    // it is current already, was changed by the user, or has no preset.
    static std::optional<AppSet> refreshed(
        const AppSet& set, const std::optional<MenuPreset>& current = std::nullopt,
        const std::optional<std::vector<std::vector<PresetSlot>>>& history = std::nullopt);
    // The hot keys moved from the old set's buttons to the new set's; none when one cannot follow.
    static std::optional<ButtonHotKeyStore> hotKeys(const ButtonHotKeyStore& store,
                                                    const AppSet& from, const AppSet& to);
    static std::optional<std::pair<AppSet, ButtonHotKeyStore>> refreshedImport(
        const AppSet& set, const ButtonHotKeyStore& hotKeys);
    static AppSetStore run(Defaults& defaults);

    // Same length and, place by place, menu items with equal paths, labels and symbols.
    static bool equivalent(const std::vector<AppSetItem>& a, const std::vector<AppSetItem>& b);
};

}  // namespace vz
