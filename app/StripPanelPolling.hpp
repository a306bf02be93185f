#pragma once

#include <memory>
#include <optional>

#include "app/StripPanelState.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Point.hpp"
#include "platform/api/MouseEventMonitor.hpp"

namespace vz {

class StripModel;
class StripPanelFrame;

// Watches the pointer for the strip: one repeating main-loop timer whose cadence follows the state
// (fast while the strip is open, during a hover dwell, with a card, or near a notch; slower while
// a notch is watched from afar; slow otherwise), the rest on a notch that opens the strip and the
// click on a notch that opens it at once. Each tick hands the pointer to the strip panel first.
// Main thread only.
class StripPanelPolling {
  public:
    // What the pointer watcher asks of the strip panel.
    class Host {
      public:
        virtual ~Host() = default;
        // One tick with the pointer where it is now (the open strip's checks), before the
        // watcher's own.
        virtual void pointerTick(Point pointer) = 0;
        // Opens the strip: `force` for a click on a notch, not for a rest on it.
        virtual void show(bool force) = 0;
    };

    // How long the pointer rests on a notch before the strip opens.
    static constexpr double hoverDwell = 0.3;

    // Everything given must outlive the watcher; `mouse` may be null (no notch clicks).
    StripPanelPolling(MainLoop& loop, const Clock& clock, StripModel& model,
                      const StripPanelFrame& frame, const StripPanelState& state,
                      std::shared_ptr<MouseEventMonitor> mouse, Host& host);
    ~StripPanelPolling();
    StripPanelPolling(const StripPanelPolling&) = delete;
    StripPanelPolling& operator=(const StripPanelPolling&) = delete;

    // Polls at the cadence of an open strip until the first tick sets it.
    void start();
    // Sets the cadence for the state and the pointer now (after the strip opened or closed).
    void updateCadence();
    // Watches for a click on a notch exactly while one could open the strip.
    void updateNotchClickMonitor();
    // The strip hid: a dwell starts again.
    void resetHover() { hoverStart_.reset(); }

    // One tick (the timer's).
    void tick();
    // A click anywhere while the notch is watched.
    void notchClicked(Point click);

    const std::optional<double>& interval() const { return interval_; }
    const std::optional<double>& hoverStart() const { return hoverStart_; }
    bool hasNotchClickMonitor() const { return notchClickMonitor_.has_value(); }

  private:
    void startPolling(double interval);
    void updateCadence(Point pointer);
    void hoverCheck(Point pointer);
    bool notchClickWanted() const;
    double now() const { return clock_.monotonic(); }

    MainLoop& loop_;
    const Clock& clock_;
    StripModel& model_;
    const StripPanelFrame& frame_;
    const StripPanelState& state_;
    std::shared_ptr<MouseEventMonitor> mouse_;
    Host& host_;
    std::optional<double> interval_;
    Timer timer_;
    std::optional<double> hoverStart_;
    std::optional<MouseEventMonitor::Token> notchClickMonitor_;
    Lifetime lifetime_;
};

}  // namespace vz
