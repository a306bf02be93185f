/*
 * Tracks whether the desktop's colour scheme is dark, and tells its own observers with
 * Change::appearance only when that answer flips. The constructor reads the scheme once and
 * subscribes to the appearance. The destructor unsubscribes, so the lambda that captures this is
 * not called after the object is gone.
 */
#include "app/DesktopDisplaySettings.hpp"

namespace vz {

DesktopDisplaySettings::DesktopDisplaySettings(std::shared_ptr<Appearance> appearance)
    : appearance_(std::move(appearance)) {
    // With no appearance, dark stays false and no observer is ever told.
    if (!appearance_) {
        return;
    }
    dark_ = appearance_->scheme() == Appearance::Scheme::dark;
    appearanceObserver_ = appearance_->addObserver([this] {
        const bool dark = appearance_->scheme() == Appearance::Scheme::dark;
        if (dark == dark_) {
            return;
        }
        dark_ = dark;
        // A copy is walked so that an observer may add or remove observers while it is being told;
        // the contains check skips any removed meanwhile.
        auto observers = observers_;
        for (auto& [id, observer] : observers) {
            if (observers_.contains(id)) {
                observer(Change::appearance);
            }
        }
    });
}

DesktopDisplaySettings::~DesktopDisplaySettings() {
    if (appearance_) {
        appearance_->removeObserver(appearanceObserver_);
    }
}

bool DesktopDisplaySettings::darkAppearance() const {
    return dark_;
}

DisplaySettings::ObserverId DesktopDisplaySettings::addObserver(Observer observer) {
    const ObserverId id = nextId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void DesktopDisplaySettings::removeObserver(ObserverId id) {
    observers_.erase(id);
}

}  // namespace vz
