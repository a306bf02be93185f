// The strip's frame, its displays and its relayout.
#include <QSize>
#include <cmath>

#include "app/StripArranger.hpp"
#include "app/StripContainerView.hpp"
#include "app/StripPanel.hpp"
#include "app/StripPanelController.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/panel/StripGeometry.hpp"
#include "core/perf/DropTrace.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/HomeScreenSpace.hpp"
#include "ui/strip/StripFooterPill.hpp"
#include "ui/strip/StripView.hpp"
#include "ui/suggestions/SuggestionCardView.hpp"

namespace vz {

namespace {

Rect rect(const ScreenRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Home coordinates in Qt's: the primary display's height, and where Qt puts its top-left corner.
HomeScreenSpace homeSpace(const std::vector<ScreenDescription>& all, QPoint primaryOrigin) {
    return {QPointF(primaryOrigin), all.empty() ? 0 : all.front().frame.height};
}

}  // namespace

const std::vector<ScreenDescription>& StripPanelController::displays() const {
    // Read once and kept until the displays change: the pointer poll asks several times a second.
    if (!displays_) {
        displays_ =
            services_.screens ? services_.screens->screens() : std::vector<ScreenDescription>{};
    }
    return *displays_;
}

std::vector<PlacementScreen> StripPanelController::placementScreens() const {
    return PlacementScreen::snapshot(displays());
}

PlacementScreen StripPanelController::placementScreen(const ScreenDescription& display) const {
    const auto& all = displays();
    auto screens = PlacementScreen::snapshot(all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == display) {
            return screens[i];
        }
    }
    PlacementScreen alone = PlacementScreen::snapshot({display}).front();
    alone.isMain = false;
    return alone;
}

Point StripPanelController::mouse() const {
    if (!services_.pointer) {
        return {};
    }
    const ScreenPoint p = services_.pointer->location();
    return {p.x, p.y};
}

QRect StripPanelController::qtRect(const Rect& frame) const {
    return homeSpace(displays(), services_.primaryOrigin).toQtPixels(frame);
}

QPoint StripPanelController::qtPoint(Point point) const {
    return homeSpace(displays(), services_.primaryOrigin).toQtPixel(point);
}

Point StripPanelController::homePoint(const QPoint& point) const {
    return homeSpace(displays(), services_.primaryOrigin).fromQt(QPointF(point));
}

void StripPanelController::setPanelFrame(const Rect& frame) {
    panelFrame_ = frame;
    panel_->setFrame(qtRect(frame));
}

std::optional<ScreenDescription> StripPanelController::openScreen() const {
    const auto& all = displays();
    const auto index = ScreenPlacement::openIndex(PlacementScreen::snapshot(all), mouse(),
                                                  model_->shownPrefs()->stripScreen);
    if (!index || *index >= all.size()) {
        return std::nullopt;
    }
    return all[*index];
}

std::optional<ScreenDescription> StripPanelController::currentScreen() const {
    if (stripScreenID_) {
        for (const auto& display : displays()) {
            if (display.displayId == *stripScreenID_) {
                return display;
            }
        }
    }
    return openScreen();
}

bool StripPanelController::frontAppCoversScreen(
    const std::optional<ScreenDescription>& given) const {
    const std::optional<ScreenDescription> display = given ? given : currentScreen();
    if (!display || !services_.workspace || !services_.windows) {
        return false;
    }
    const auto front = services_.workspace->frontmostApplication();
    if (!front) {
        return false;
    }
    const auto windows = services_.windows->onScreenWindows();
    if (!windows) {
        return false;
    }
    // The display in the window list's coordinates (origin top left of the primary display).
    const auto& all = displays();
    const double primaryHeight = all.empty() ? display->frame.height : all.front().frame.height;
    const Rect screen{display->frame.x, primaryHeight - (display->frame.y + display->frame.height),
                      display->frame.width, display->frame.height};
    for (const auto& window : *windows) {
        if (!window.ownerPID || !window.layer || !window.bounds) {
            continue;
        }
        if (*window.ownerPID == front->processIdentifier &&
            *window.layer == WindowList::normalLayer &&
            StripGeometry::coversScreen(rect(*window.bounds), screen)) {
            return true;
        }
    }
    return false;
}

DockSettings StripPanelController::currentDockSettings() const {
    if (model_->prefs()->stripPosition != StripPosition::bottom) {
        return DockSettings{DockSettings::Edge::bottom, false, std::nullopt};
    }
    if (!dockCache_) {
        dockCache_ =
            DockSettings::load(services_.screens ? services_.screens->dockDomain() : std::nullopt);
    }
    return *dockCache_;
}

void StripPanelController::writeMaxWidth(const ScreenDescription& display) {
    StripModel& m = *model_;
    const double width =
        ScreenPlacement::stripMaxWidth(placementScreen(display), m.prefs()->stripPosition);
    const double before = m.stripMaxWidth();
    m.setStripMaxWidth(width);
    if (std::abs(width - before) > 0.5) {
        m.rebuildRow();
    }
}

bool StripPanelController::footerWanted() const {
    if (arranger_->toast.canUndo()) {
        return true;
    }
    SuggestionCenter* suggest = model_->suggest();
    return suggest != nullptr && suggest->card.get().has_value();
}

Rect StripPanelController::targetFrame(const ScreenDescription& display) {
    QSize measured = view_->sizeHint();
    if (measured.width() < 1 || measured.height() < 1) {
        measured = view_->minimumSizeHint();
    }
    const double h = std::max<double>(measured.height(), StripGeometry::minimumSize.height);
    double w = std::max<double>(measured.width(), StripGeometry::minimumSize.width);
    double total = h;
    if (footerWanted()) {
        const QSize toast = footer_->sizeHint();
        container_->setSizes(QSizeF(toast), QSizeF(w, h));
        w = std::max<double>(w, toast.width());
        total = h + footerGap + toast.height();
    } else {
        container_->setSizes(std::nullopt, QSizeF(w, h));
    }
    footerHeight_ = total - h;
    return ScreenPlacement::frame(Size{w, total}, placementScreen(display),
                                  model_->prefs()->stripPosition, currentDockSettings(),
                                  footerHeight_);
}

void StripPanelController::updateFooter() {
    const bool wanted = isOpen() && footerWanted();
    if (wanted == toastShown_) {
        return;
    }
    toastShown_ = wanted;
    container_->setToastVisible(wanted, reduceMotion());
}

void StripPanelController::scheduleRelayout() {
    if (relayoutScheduled_) {
        return;
    }
    relayoutScheduled_ = true;
    later([this] {
        relayoutScheduled_ = false;
        relayout();
    });
}

void StripPanelController::relayout() {
    const double t0 = perfNow();
    updateKeyMonitors();
    if (isOpen()) {
        if (const auto display = currentScreen()) {
            const double measuring = perfNow();
            const Rect frame = targetFrame(*display);
            DropTrace::shared().step("measure", (perfNow() - measuring) * 1000);
            if (StripGeometry::needsRelayout(panelFrame_, frame)) {
                ++refitGeneration_;
                const double remaining = model_->rowAnimationEnds() - now();
                const auto refit = StripGeometry::refit(panelFrame_.size(), frame.size());
                if (remaining > 0 && refit.later) {
                    // Growing now, shrinking once the row has finished its own motion.
                    if (refit.now) {
                        setPanelFrame(ScreenPlacement::frame(*refit.now, placementScreen(*display),
                                                             model_->prefs()->stripPosition,
                                                             currentDockSettings(), footerHeight_));
                    }
                    const std::uint64_t generation = refitGeneration_;
                    refitLater_ =
                        services_.loop.schedule(remaining + 0.02, guarded([this, generation] {
                                                    if (generation == refitGeneration_) {
                                                        relayout();
                                                    }
                                                }));
                } else {
                    const double setting = perfNow();
                    setPanelFrame(frame);
                    DropTrace::shared().step("set_frame", (perfNow() - setting) * 1000);
                }
            }
        }
    }
    updateFooter();
    PerfRecorder::shared().recordSince("strip.relayout_main_ms", t0);
}

void StripPanelController::relocate() {
    StripModel& m = *model_;
    const auto all = displays();
    const auto index = ScreenPlacement::resolve(stripScreenID_, PlacementScreen::snapshot(all),
                                                mouse(), m.shownPrefs()->stripScreen);
    if (!index || *index >= all.size()) {
        if (isOpen() && !keepVisible) {
            hide();
        }
        return;
    }
    const ScreenDescription& display = all[*index];
    stripScreenID_ = display.displayId;
    writeMaxWidth(display);
    ++refitGeneration_;
    refitLater_.cancel();
    const Rect frame = targetFrame(display);
    if (StripGeometry::needsRelayout(panelFrame_, frame)) {
        setPanelFrame(frame);
    }
}

void StripPanelController::screenParametersChanged() {
    displays_.reset();
    dockCache_.reset();
    relocate();
    screenSettle_ =
        services_.loop.schedule(screenSettleDelay, guarded([this] { screenSettled(); }));
}

void StripPanelController::screenSettled() {
    displays_.reset();
    dockCache_.reset();
    relocate();
}

void StripPanelController::spaceChanged() {
    if (isOpen() && frontAppCoversScreen(std::nullopt)) {
        if (handleHideEvent(HideController::Event::fullScreen())) {
            return;
        }
    }
    relocate();
}

std::optional<double> StripPanelController::stripBandTop(const PlacementScreen& screen) const {
    StripModel& m = *model_;
    if (m.prefs()->stripPosition != StripPosition::bottom) {
        return std::nullopt;
    }
    const std::uint32_t number = screen.id;
    std::optional<ScreenDescription> display;
    if (!isOpen()) {
        const auto& all = displays();
        const auto screens = PlacementScreen::snapshot(all);
        std::optional<std::size_t> index;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].displayId == number) {
                index = i;
                break;
            }
        }
        if (!index) {
            return std::nullopt;
        }
        const auto targets =
            ScreenPlacement::targets(screens, mouse(), m.shownPrefs()->stripScreen);
        if (std::find(targets.begin(), targets.end(), *index) == targets.end()) {
            return std::nullopt;
        }
        display = all[*index];
        if (!keepVisible && frontAppCoversScreen(display)) {
            return std::nullopt;
        }
    } else {
        display = currentScreen();
        if (!display || display->displayId != number) {
            return std::nullopt;
        }
    }
    const double stripHeight = std::max(panelFrame_.height - footerHeight_, 44.0);
    return ScreenPlacement::stripBandTop(placementScreen(*display), m.prefs()->stripPosition,
                                         currentDockSettings(), stripHeight);
}

double StripPanelController::maxWidthForOpenScreen(StripScreenChoice choice,
                                                   StripPosition position) const {
    const auto screens = placementScreens();
    const auto index = ScreenPlacement::openIndex(screens, mouse(), choice);
    if (!index || *index >= screens.size()) {
        return noScreenMaxWidth;
    }
    return ScreenPlacement::stripMaxWidth(screens[*index], position);
}

}  // namespace vz
