/*
 * Connects the shared frame clock and drop trace to the running strip. A display-link ticker
 * drives the clock's frames, and an application-wide filter supplies input timestamps. A
 * dispatcher watcher turns loop wake-ups and waits into trace activity, and the arranger reports
 * its hand-over steps to the trace. Install returns an opaque handle; destroying it detaches the
 * clock, clears its event-time source and stops the trace.
 */
#include "app/PerfInstruments.hpp"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QInputEvent>

#include "app/StripArranger.hpp"
#include "app/StripPanelController.hpp"
#include "core/perf/FrameClock.hpp"
#include "ui/design/DisplayLinkTicker.hpp"
#include "ui/design/FrameAnimator.hpp"

namespace vz {

namespace {

// The frame clock's display link: a ticker at the strip animator's frame rate.
class TickerLink final : public FrameClock::Link {
  public:
    TickerLink(MainLoop& loop, FrameClock& clock, double framesPerSecond)
        : ticker_(
              loop, [&clock](double now) { clock.frame(now); }, framesPerSecond) {}
    void start() override { ticker_.start(); }
    void pause() override { ticker_.pause(); }

  private:
    DisplayLinkTicker ticker_;
};

// The events whose time is the input's own (enter and leave events that Qt makes from a move
// carry none).
bool isInputEvent(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

}  // namespace

ApplicationEventFilter::ApplicationEventFilter() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Installed on the application object, the filter sees events for every object. Without an
        // application, nothing is installed.
        app->installEventFilter(this);
    }
}

ApplicationEventFilter::~ApplicationEventFilter() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool InputEventTime::eventFilter(QObject* watched, QEvent* event) {
    if (isInputEvent(event->type())) {
        if (auto* input = dynamic_cast<QInputEvent*>(event)) {
            // Qt timestamps are in milliseconds, so dividing by 1000 gives seconds; for example,
            // 1500 becomes 1.5.
            current_ = static_cast<double>(input->timestamp()) / 1000.0;
        }
    }
    // The base filter is consulted, so this observer consumes no event itself.
    return QObject::eventFilter(watched, event);
}

std::shared_ptr<void> PerfInstruments::install(MainLoop& loop, StripPanelController& strip,
                                               const InputEventTime& events) {
    FrameClock& clock = FrameClock::shared();
    clock.installHooks();
    // Events are captured by reference, which is why the InputEventTime must outlive the handle.
    clock.currentEventTime = [&events] { return events.current(); };
    clock.attach(
        std::make_unique<TickerLink>(loop, clock, strip.animator().ticker().framesPerSecond()));
    DropTrace& trace = DropTrace::shared();
    trace.setWatch(dispatcherWatch());
    strip.arranger().onHandOverStep = [&trace](const std::string& name, double ms) {
        trace.step(name, ms);
    };
    struct Installed {
        // The destructor undoes install: the clock is detached and its time source cleared, and
        // the trace is stopped before its watch is dropped.
        ~Installed() {
            FrameClock& clock = FrameClock::shared();
            clock.detach();
            clock.currentEventTime = nullptr;
            DropTrace& trace = DropTrace::shared();
            trace.stop();
            trace.setWatch(nullptr);
        }
    };
    return std::make_shared<Installed>();
}

DropTrace::Watch PerfInstruments::dispatcherWatch() {
    return [](std::function<void(DropTrace::Activity)> handler) -> std::shared_ptr<void> {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        // On a thread without a dispatcher, the watch yields a null handle and no activity is
        // reported.
        if (dispatcher == nullptr) {
            return nullptr;
        }
        return std::make_shared<LoopTurns>(*dispatcher, std::move(handler));
    };
}

LoopTurns::LoopTurns(QAbstractEventDispatcher& dispatcher,
                     std::function<void(DropTrace::Activity)> handler)
    : handler_(std::move(handler)) {
    // Both connections use this object as context, so they end when the LoopTurns is destroyed.
    connect(&dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { blocking(); });
    connect(&dispatcher, &QAbstractEventDispatcher::awake, this, [this] { woke(); });
}

bool LoopTurns::eventFilter(QObject* watched, QEvent* event) {
    // Some dispatchers signal only their waits; the first event after a wait then stands in for
    // the wake-up.
    if (!awake_) {
        woke();
    }
    return QObject::eventFilter(watched, event);
}

void LoopTurns::woke() {
    // The awake flag pairs each afterWaiting with exactly one beforeWaiting, so repeated wake or
    // block signals are ignored.
    if (awake_) {
        return;
    }
    awake_ = true;
    handler_(DropTrace::Activity::afterWaiting);
}

void LoopTurns::blocking() {
    if (!awake_) {
        return;
    }
    awake_ = false;
    handler_(DropTrace::Activity::beforeWaiting);
}

}  // namespace vz
