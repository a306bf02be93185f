// Pointer polling, hover opening, the keep zone and the click on the notch.
#include "app/StripPanelController.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/panel/PollCadence.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/panel/StripGeometry.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

namespace {

std::optional<Rect> rect(const std::optional<ScreenRect>& r) {
    if (!r) {
        return std::nullopt;
    }
    return Rect{r->x, r->y, r->width, r->height};
}

}  // namespace

void StripPanelController::startPolling(double interval) {
    if (pollTimer_.isActive() && pollInterval_ == interval) {
        return;
    }
    pollInterval_ = interval;
    pollTimer_ = services_.loop.scheduleRepeating(interval, guarded([this] { pollTick(); }));
}

void StripPanelController::updatePollCadence(Point mouse) {
    StripModel& m = *model_;
    const bool open = isOpen();
    SuggestionCenter* suggest = m.suggest();
    const bool dwell = hoverStart_.has_value() || (suggest != nullptr && suggest->card.get());
    const StripPreferences& prefs = m.prefs().get();
    const auto screens = placementScreens();
    const StripScreenChoice choice = m.shownPrefs()->stripScreen;
    // Hover opening is watched only where a display it may open on has a notch to rest on: on
    // displays without one nothing can open by hover, and the poll stays slow.
    const bool watched = prefs.hoverToOpen && prefs.stripPosition == StripPosition::top && !open &&
                         ScreenPlacement::hasHoverZone(screens, choice);
    const bool near =
        watched && PollCadence::nearHoverZone(screens, mouse, choice, prefs.stripPosition,
                                              PollCadence::nearMargin);
    startPolling(PollCadence::interval(open, dwell, watched, near));
}

void StripPanelController::pollTick() {
    const double t0 = perfNow();
    StripModel& m = *model_;
    const Point pointer = mouse();
    SuggestionCenter* suggest = m.suggest();
    if (suggest != nullptr && suggest->card.get() && suggestGate) {
        if (const auto gate = suggestGate()) {
            suggest->recheck(*gate);
        }
    }
    const StripPreferences& prefs = m.prefs().get();
    if (!isOpen()) {
        if (prefs.hoverToOpen && prefs.stripPosition == StripPosition::top) {
            hoverCheck(pointer);
        }
    } else {
        m.setPointerInside(panelFrame_.contains(pointer));
        if (LiveModel* live = m.live()) {
            const LiveControlSession session = live->session().get();
            if (session.expanded && !session.dragging) {
                const bool left = session.interacted && !m.pointerInside();
                const bool idle = now() - session.lastActivity >= liveIdleCollapse;
                if (left || idle) {
                    live->collapse();
                    handleHideEvent(HideController::Event::used());
                }
            }
        }
        const HideController::Busy busy = busyFlags();
        if (isOpen()) {
            const bool inZone = keepZone().contains(pointer);
            if (hideRules.tick(now(), inZone, busy)) {
                hide();
            }
        }
        if (isOpen()) {
            bool escape = false;
            if (!cardOpened_ && !perfForceHide) {
                escape = cardTakesKeys() || wantsEscape(busy);
            }
            if (escape != services_.hotKeys.escapeRef().has_value()) {
                updateClickOutsideMonitor();
            }
        }
    }
    if (notchClickWanted() != notchClickMonitor_.has_value()) {
        updateNotchClickMonitor();
    }
    updatePollCadence(pointer);
    PerfRecorder::shared().recordSince("poll.tick_main_ms", t0);
}

void StripPanelController::hoverCheck(Point pointer) {
    StripModel& m = *model_;
    const auto index = ScreenPlacement::hoverIndex(
        placementScreens(), pointer, m.shownPrefs()->stripScreen, m.prefs()->stripPosition);
    if (!index) {
        hoverStart_.reset();
        return;
    }
    if (!hoverStart_) {
        hoverStart_ = now();
        return;
    }
    if (now() - *hoverStart_ >= hoverDwell - HideController::jitter) {
        show(false);
    }
}

KeepZone StripPanelController::keepZone() const {
    std::optional<Rect> notch;
    if (model_->prefs()->stripPosition == StripPosition::top) {
        if (const auto display = currentScreen()) {
            notch = StripGeometry::notchRect(Rect{display->frame.x, display->frame.y,
                                                  display->frame.width, display->frame.height},
                                             rect(display->auxiliaryTopLeftArea),
                                             rect(display->auxiliaryTopRightArea));
        }
    }
    return KeepZone(panelFrame_, notch, keepZoneGrace);
}

bool StripPanelController::notchClickWanted() const {
    const StripPreferences& prefs = model_->prefs().get();
    return !isOpen() && prefs.hoverToOpen && prefs.stripPosition == StripPosition::top;
}

void StripPanelController::updateNotchClickMonitor() {
    if (!services_.mouse) {
        return;
    }
    const bool wanted = notchClickWanted();
    if (!wanted && notchClickMonitor_) {
        services_.mouse->removeMonitor(*notchClickMonitor_);
        notchClickMonitor_.reset();
    } else if (wanted && !notchClickMonitor_) {
        notchClickMonitor_ = services_.mouse->addGlobalMonitor(
            MouseEventMonitor::maskOf(MouseEventMonitor::EventType::leftMouseDown),
            guarded([this](const MouseEventMonitor::MouseEvent& event) {
                notchClicked(Point{event.location.x, event.location.y});
            }));
    }
}

void StripPanelController::notchClicked(Point click) {
    if (isOpen()) {
        return;
    }
    StripModel& m = *model_;
    const StripPreferences& prefs = m.prefs().get();
    if (ScreenPlacement::notchClickOpens(placementScreens(), click, m.shownPrefs()->stripScreen,
                                         prefs.stripPosition, prefs.hoverToOpen)) {
        later([this] {
            if (!isOpen()) {
                show(true);
            }
        });
    }
}

}  // namespace vz
