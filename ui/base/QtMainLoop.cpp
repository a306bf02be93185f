/*
 * Runs the main loop's tasks and timers on Qt's event loop. Posted tasks become queued calls on a
 * private context object, so they run on the thread that object belongs to. Timers are QTimers
 * owned by that object and share a state with the returned handle, which cancels through it.
 * Deleting the loop deletes the context, and with it every timer still pending.
 */
#include "ui/base/QtMainLoop.hpp"

#include <QPointer>
#include <QTimer>
#include <cmath>

namespace vz {

namespace {

// Shared by the handle and the timer's slot; the QPointer goes null once the timer is deleted, so
// a late cancel does nothing.
struct QtTimerState final : Timer::State {
    QPointer<QTimer> timer;
    void onCancel() override {
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }
};

// Rounds up so a timer never fires early: 0.0015 s gives 2 ms. NaN, infinite, zero or negative
// gives 0, and the cap keeps the value inside an int.
int milliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return 0;
    }
    return static_cast<int>(std::min(std::ceil(seconds * 1000.0), 2.0e9));
}

}  // namespace

QtMainLoop::QtMainLoop() : mainThread_(std::this_thread::get_id()), context_(new QObject) {}

QtMainLoop::~QtMainLoop() {
    delete context_;
}

void QtMainLoop::post(Task task) {
    QMetaObject::invokeMethod(context_, std::move(task), Qt::QueuedConnection);
}

Timer QtMainLoop::schedule(double delay, Task task) {
    return start(delay, false, std::move(task));
}

Timer QtMainLoop::scheduleRepeating(double interval, Task task) {
    return start(interval, true, std::move(task));
}

Timer QtMainLoop::start(double seconds, bool repeating, Task task) {
    requireMainThread(*this, "QtMainLoop::schedule");
    auto state = std::make_shared<QtTimerState>();
    auto* timer = new QTimer(context_);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    // A repeating timer of 0 ms would fire on every pass of the event loop, so it waits at least 1
    // ms.
    timer->setInterval(repeating ? std::max(milliseconds(seconds), 1) : milliseconds(seconds));
    state->timer = timer;
    // The timer keeps its state alive; the handle only flips `active`.
    QObject::connect(timer, &QTimer::timeout, timer, [state, repeating, task = std::move(task)] {
        if (!state->active) {
            return;
        }
        // A single shot is marked done before the task runs, so a cancel made from inside the task
        // or later finds nothing to stop.
        if (!repeating) {
            state->active = false;
            if (state->timer) {
                state->timer->deleteLater();
            }
        }
        task();
    });
    timer->start();
    return Timer(state);
}

bool QtMainLoop::isMainThread() const {
    return std::this_thread::get_id() == mainThread_;
}

}  // namespace vz
