#include "app/PanelFollower.hpp"

#include <QGuiApplication>
#include <QScreen>

#include "app/PanelAppearance.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

PanelFollower::PanelFollower(StripModel& model, std::shared_ptr<DisplaySettings> display,
                             Apply apply)
    : model_(model), display_(std::move(display)), apply_(std::move(apply)) {
    themeObserver_ = model_.shownPrefs().subscribe(lifetime_.guard(
        [this, theme = model_.shownPrefs()->theme](const StripPreferences& prefs) mutable {
            if (prefs.theme == theme) {
                return;
            }
            theme = prefs.theme;
            apply_(environment());
        }));
    if (display_) {
        displayObserver_ = display_->addObserver(
            lifetime_.guard([this](DisplaySettings::Change) { apply_(environment()); }));
    }
    apply_(environment());
}

PanelFollower::~PanelFollower() {
    lifetime_.end();
    if (displayObserver_ && display_) {
        display_->removeObserver(*displayObserver_);
    }
}

DesignTokens::Glass::Environment PanelFollower::environment() const {
    return PanelAppearance::environment(model_.shownPrefs()->theme, display_.get());
}

double PanelFollower::mainScreenHeight(const Screens* screens) {
    if (screens) {
        const auto all = PlacementScreen::snapshot(screens->screens());
        if (auto main = ScreenPlacement::mainIndex(all)) {
            return all[*main].frame.height;
        }
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        return primary->geometry().height();
    }
    return 0;
}

}  // namespace vz
