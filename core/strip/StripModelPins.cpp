/*
 * Adds a pin to a copy of the pin store and, only when the outcome is pinned, installs that copy
 * and queues a save of it to defaults.
 */
#include "core/strip/StripModel.hpp"

namespace vz {

PinOutcome StripModel::addPin(const std::vector<std::string>& path, PinScope scope,
                              const std::optional<std::string>& bundleID) {
    PinStore pins = pins_.get();
    const PinOutcome outcome = pins.addPin(path, scope, bundleID, pinLimit);
    if (outcome.kind != PinOutcome::pinned) {
        return outcome;
    }
    setPins(pins);
    persistence_->schedule(PinStore::Key::appPins, [pins = std::move(pins), &defaults = defaults_] {
        pins.save(defaults);
    });
    return outcome;
}

}  // namespace vz
