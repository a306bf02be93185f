/*
 * Keeps panels in step with the strip. It watches the model's shown preferences and the display
 * settings, and on each relevant change emits a fresh environment computed through
 * PanelAppearance.
 */
#include "app/PanelFollower.hpp"

#include "app/PanelAppearance.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

PanelFollower::PanelFollower(StripModel& model, std::shared_ptr<DisplaySettings> display)
    : model_(model), display_(std::move(display)) {
    themeObserver_ = model_.shownPrefs().subscribe(lifetime_.guard(
        [this, theme = model_.shownPrefs()->theme](const StripPreferences& prefs) mutable {
            if (prefs.theme == theme) {
                return;
            }
            theme = prefs.theme;
            Q_EMIT changed(environment());
        }));
    if (display_) {
        displayObserver_ = display_->addObserver(
            lifetime_.guard([this](DisplaySettings::Change) { Q_EMIT changed(environment()); }));
    }
}

PanelFollower::~PanelFollower() {
    // Ending the lifetime first stops guarded callbacks from running while the display observer is
    // removed and the members are torn down.
    lifetime_.end();
    if (displayObserver_ && display_) {
        display_->removeObserver(*displayObserver_);
    }
}

DesignTokens::Glass::Environment PanelFollower::environment() const {
    return PanelAppearance::environment(model_.shownPrefs()->theme, display_.get());
}

}  // namespace vz
