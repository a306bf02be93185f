#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "core/base/MainLoop.hpp"
#include "core/perf/DropTrace.hpp"

class QAbstractEventDispatcher;

namespace vz {

class StripPanelController;

// An event filter over every object of the application, from its creation until it goes.
class ApplicationEventFilter : public QObject {
  protected:
    ApplicationEventFilter();
    ~ApplicationEventFilter() override;
};

// The time of the input event the application is handling, read from the events themselves as
// they pass (their timestamps, in milliseconds of the perf clock for the events a perf run
// makes). Main thread.
class InputEventTime final : public ApplicationEventFilter {
    Q_OBJECT
  public:
    // Seconds of the last input event seen; none before the first.
    std::optional<double> current() const { return current_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::optional<double> current_;
};

// The main loop's turns as the drop trace watches them: a turn begins when the loop wakes (the
// dispatcher says so, or the first event after a wait arrives: the glib dispatcher tells only of
// its waits) and ends when it is about to wait again. Main thread.
class LoopTurns final : public ApplicationEventFilter {
    Q_OBJECT
  public:
    LoopTurns(QAbstractEventDispatcher& dispatcher,
              std::function<void(DropTrace::Activity)> handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void woke();
    void blocking();

    std::function<void(DropTrace::Activity)> handler_;
    bool awake_ = false;
};

// The perf instruments every launch installs on the strip: the frame clock's hooks and its display
// link (a ticker at the display's rate), the event times it starts from, the drop trace's watch
// over the main loop's turns (the Qt event dispatcher's wake-ups and waits), and the hand-over's
// and relayout's steps into the drop trace. They stay idle unless a perf run records.
struct PerfInstruments {
    PerfInstruments() = delete;

    // Installs them for the strip panel until the handle goes; the loop, the controller and
    // `events` must outlive the handle.
    static std::shared_ptr<void> install(MainLoop& loop, StripPanelController& strip,
                                         const InputEventTime& events);
    // Watches the main loop's turns on the Qt event dispatcher of this thread (`LoopTurns`).
    static DropTrace::Watch dispatcherWatch();
};

}  // namespace vz
