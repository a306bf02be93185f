#include "platform/sim/SimDisplaySettings.hpp"

#include <vector>

namespace vz {

DisplaySettings::ObserverId SimDisplaySettings::addObserver(Observer observer) {
    const ObserverId id = nextId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void SimDisplaySettings::removeObserver(ObserverId id) {
    observers_.erase(id);
}

void SimDisplaySettings::notify(Change change) {
    // An observer may remove itself or another while being notified: call only those still there.
    std::vector<ObserverId> ids;
    for (const auto& [id, observer] : observers_) {
        ids.push_back(id);
    }
    for (ObserverId id : ids) {
        if (auto found = observers_.find(id); found != observers_.end()) {
            // The observer is copied before the call, so one that removes itself does not destroy
            // the function while it runs.
            auto observer = found->second;
            observer(change);
        }
    }
}

void SimDisplaySettings::setIncreaseContrast(bool on) {
    if (increaseContrast_ != on) {
        // The value is stored before notifying, so an observer that reads the getters sees the new
        // one.
        increaseContrast_ = on;
        notify(Change::accessibilityOptions);
    }
}

void SimDisplaySettings::setReduceTransparency(bool on) {
    if (reduceTransparency_ != on) {
        reduceTransparency_ = on;
        notify(Change::accessibilityOptions);
    }
}

void SimDisplaySettings::setReduceMotion(bool on) {
    if (reduceMotion_ != on) {
        reduceMotion_ = on;
        notify(Change::accessibilityOptions);
    }
}

void SimDisplaySettings::setAccentColor(std::optional<DisplayColor> color) {
    if (accentColor_ != color) {
        accentColor_ = color;
        notify(Change::systemColors);
    }
}

void SimDisplaySettings::setDarkAppearance(bool dark) {
    if (darkAppearance_ != dark) {
        darkAppearance_ = dark;
        notify(Change::appearance);
    }
}

}  // namespace vz
