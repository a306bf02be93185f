/*
 * Chooses what feeds an app's row. With no bundle id it returns the default source: no preset and
 * autoFill on. The user's own set wins and brings its autoFill flag and command ids. Otherwise the
 * row uses the built-in preset and the slots hidden in the pin store.
 */
#include "core/configuration/AppRowSource.hpp"

namespace vz {

AppRowSource AppRowSource::resolve(const std::optional<std::string>& bundleID,
                                   const AppSetStore& sets, const PinStore& pins,
                                   const std::vector<CustomAction>& actions,
                                   const AppSet::SymbolTest& symbolExists) {
    AppRowSource source;
    if (!bundleID) {
        return source;
    }
    // With a user set, `hiddenPresets` stays empty because the set replaces the built-in preset.
    if (auto set = sets.set(bundleID)) {
        source.preset = set->preset(actions, symbolExists);
        source.autoFill = set->autoFill;
        source.setActions = set->actionIDs();
        source.hasUserSet = true;
        return source;
    }
    source.preset = MenuPreset::preset(*bundleID);
    source.hiddenPresets = pins.hiddenPresetsFor(bundleID);
    return source;
}

}  // namespace vz
