/*
 * Drives one repeating timer. Each tick hands the pointer to the host, checks a hover dwell on a
 * notch while the strip is closed with hover-to-open at the top, keeps the notch-click monitor in
 * step and recomputes the cadence. The timer is replaced only when the interval changes. Callbacks
 * are guarded by lifetime_, which the destructor ends before it cancels the timer and removes the
 * monitor. A notch click opens the strip through a posted task that checks again that the strip is
 * still closed.
 */
#include "app/StripPanelPolling.hpp"

#include "app/StripPanelFrame.hpp"
#include "core/panel/HideController.hpp"
#include "core/panel/PollCadence.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

StripPanelPolling::StripPanelPolling(MainLoop& loop, const Clock& clock, StripModel& model,
                                     const StripPanelFrame& frame, const StripPanelState& state,
                                     std::shared_ptr<MouseEventMonitor> mouse, Host& host)
    : loop_(loop),
      clock_(clock),
      model_(model),
      frame_(frame),
      state_(state),
      mouse_(std::move(mouse)),
      host_(host) {}

StripPanelPolling::~StripPanelPolling() {
    lifetime_.end();
    timer_.cancel();
    if (mouse_ && notchClickMonitor_) {
        mouse_->removeMonitor(*notchClickMonitor_);
    }
}

void StripPanelPolling::start() {
    startPolling(PollCadence::active);
}

void StripPanelPolling::startPolling(double interval) {
    // With the same interval and a live timer the timer is kept, so a tick does not restart its
    // own timer.
    if (timer_.isActive() && interval_ == interval) {
        return;
    }
    interval_ = interval;
    timer_ = loop_.scheduleRepeating(interval, lifetime_.guard([this] { tick(); }));
}

void StripPanelPolling::updateCadence() {
    updateCadence(frame_.pointer());
}

void StripPanelPolling::updateCadence(Point pointer) {
    const bool open = state_.isOpen();
    SuggestionCenter* suggest = model_.suggest();
    // A running dwell or a shown card asks for the fast cadence.
    const bool dwell = hoverStart_.has_value() || (suggest != nullptr && suggest->card.get());
    const StripPreferences& prefs = model_.prefs().get();
    const auto screens = frame_.placementScreens();
    const StripScreenChoice choice = model_.shownPrefs()->stripScreen;
    // Hover opening is watched only where a display it may open on has a notch to rest on: on
    // displays without one nothing can open by hover, and the poll stays slow.
    const bool watched = prefs.hoverToOpen && prefs.stripPosition == StripPosition::top && !open &&
                         ScreenPlacement::hasHoverZone(screens, choice);
    // Nearness is computed only when hover opening is watched.
    const bool near =
        watched && PollCadence::nearHoverZone(screens, pointer, choice, prefs.stripPosition,
                                              PollCadence::nearMargin);
    startPolling(PollCadence::interval(open, dwell, watched, near));
}

void StripPanelPolling::tick() {
    const double t0 = perfNow();
    const Point pointer = frame_.pointer();
    const bool open = state_.isOpen();
    // The host's checks run first and see the same pointer sample as the hover check.
    host_.pointerTick(pointer);
    if (!open) {
        const StripPreferences& prefs = model_.prefs().get();
        if (prefs.hoverToOpen && prefs.stripPosition == StripPosition::top) {
            hoverCheck(pointer);
        }
    }
    // Synced on each tick only when the wish and the monitor differ, which catches preference
    // changes without a separate call.
    if (notchClickWanted() != notchClickMonitor_.has_value()) {
        updateNotchClickMonitor();
    }
    updateCadence(pointer);
    PerfRecorder::shared().recordSince("poll.tick_main_ms", t0);
}

void StripPanelPolling::hoverCheck(Point pointer) {
    const auto index = ScreenPlacement::hoverIndex(frame_.placementScreens(), pointer,
                                                   model_.shownPrefs()->stripScreen,
                                                   model_.prefs()->stripPosition);
    // Leaving every hover zone restarts the dwell.
    if (!index) {
        hoverStart_.reset();
        return;
    }
    // The first tick on a notch only records the start. A later tick opens the strip once
    // hoverDwell less the jitter has passed: a start at 10.0 opens on the first tick at or after
    // 10.3 minus the jitter.
    if (!hoverStart_) {
        hoverStart_ = now();
        return;
    }
    if (now() - *hoverStart_ >= hoverDwell - HideController::jitter) {
        host_.show(false);
    }
}

bool StripPanelPolling::notchClickWanted() const {
    const StripPreferences& prefs = model_.prefs().get();
    // The same condition as the hover watch. Whether the click is on a notch is decided when it
    // arrives.
    return !state_.isOpen() && prefs.hoverToOpen && prefs.stripPosition == StripPosition::top;
}

void StripPanelPolling::updateNotchClickMonitor() {
    if (!mouse_) {
        return;
    }
    const bool wanted = notchClickWanted();
    if (!wanted && notchClickMonitor_) {
        mouse_->removeMonitor(*notchClickMonitor_);
        notchClickMonitor_.reset();
    } else if (wanted && !notchClickMonitor_) {
        notchClickMonitor_ = mouse_->addGlobalMonitor(
            MouseEventMonitor::maskOf(MouseEventMonitor::EventType::leftMouseDown),
            lifetime_.guard([this](const MouseEventMonitor::MouseEvent& event) {
                notchClicked(Point{event.location.x, event.location.y});
            }));
    }
}

void StripPanelPolling::notchClicked(Point click) {
    // A click while the strip is open is ignored.
    if (state_.isOpen()) {
        return;
    }
    const StripPreferences& prefs = model_.prefs().get();
    if (ScreenPlacement::notchClickOpens(frame_.placementScreens(), click,
                                         model_.shownPrefs()->stripScreen, prefs.stripPosition,
                                         prefs.hoverToOpen)) {
        // Opening is posted to run after the monitor callback, and the strip may have opened in
        // between, hence the second check.
        loop_.post(lifetime_.guard([this] {
            if (!state_.isOpen()) {
                host_.show(true);
            }
        }));
    }
}

}  // namespace vz
