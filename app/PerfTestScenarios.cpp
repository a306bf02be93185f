// The perf run's script, on its own thread: it sleeps between steps, hops to the main thread for
// every step that touches the interface and posts synthetic mouse events to the strip's window.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

#include "app/PerfTestRunner.hpp"
#include "app/StripArranger.hpp"
#include "app/StripPanelController.hpp"
#include "app/StripReorderOverlay.hpp"
#include "core/live/LiveModel.hpp"
#include "core/meeting/MeetingModel.hpp"
#include "core/perf/DropTrace.hpp"
#include "core/perf/PerfScript.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/design/DisplayLinkTicker.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/strip/StripView.hpp"

namespace vz {

// Pairs a HandOverCheck, which is built from the shared recorder, the gesture, the row before the
// gesture and the time of arming, with a semaphore. The main thread releases the semaphore once
// the check accepts a hand-over, and awaitHandOver blocks on it from the script thread. Both the
// arranger's hook and the script hold the Waiting through a shared_ptr.
struct PerfTestRunner::Waiting {
    Waiting(HandOverCheck::Gesture gesture, std::vector<std::string> before)
        : check(PerfRecorder::shared(), gesture, std::move(before), perfNow()) {}
    HandOverCheck check;
    std::binary_semaphore handedOver{0};
};

namespace {

// Every metric in this file passes through here into the shared recorder, both from main-thread
// tasks and from arranger hooks.
void record(const std::string& name, double value) {
    PerfRecorder::shared().record(name, value);
}

}  // namespace

// Blocks the script thread until the work has run on the main loop. Returns false without posting
// when the gate is closed, and also when the loop destroys the task without running it, because
// ran is set only after the work returns.
bool PerfTestRunner::onMain(std::function<void()> work) {
    // Lets the script go on when the task has run, and also when a loop that is going away drops
    // it unrun.
    struct Done {
        std::binary_semaphore semaphore{0};
        std::atomic<bool> ran{false};
    };
    // Release cannot be copied and is held through a shared_ptr, so every copy of the posted
    // lambda shares one Release. The semaphore is then released exactly once, when the last copy
    // is destroyed, whether it ran or not.
    struct Release {
        explicit Release(std::shared_ptr<Done> d) : done(std::move(d)) {}
        Release(const Release&) = delete;
        Release& operator=(const Release&) = delete;
        ~Release() { done->semaphore.release(); }
        std::shared_ptr<Done> done;
    };
    auto done = std::make_shared<Done>();
    {
        std::lock_guard lock(gate_->mutex);
        if (!gate_->open) {
            return false;
        }
        services_.loop.post([work = std::move(work), release = std::make_shared<Release>(done)] {
            work();
            release->done->ran = true;
        });
    }
    done->semaphore.acquire();
    return done->ran;
}

// Returns at once without waiting for delivery, and does nothing when the gate is closed. window_
// is read here on the script thread, and a null window is only detected on the main thread, where
// the event is dropped.
void PerfTestRunner::post(Mouse kind, Point at, bool command) {
    // Made now: its time is when the script made it.
    const double made = perfNow();
    std::lock_guard lock(gate_->mutex);
    if (!gate_->open) {
        return;
    }
    services_.loop.post([window = window_, kind, at, command, made] {
        if (window == nullptr) {
            return;
        }
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton button = Qt::NoButton;
        Qt::MouseButtons buttons = Qt::NoButton;
        // move sends a plain move, down presses and holds the left button, drag moves with the
        // left button held, and up releases it with no buttons left held.
        switch (kind) {
            case Mouse::move:
                break;
            case Mouse::down:
                type = QEvent::MouseButtonPress;
                button = Qt::LeftButton;
                buttons = Qt::LeftButton;
                break;
            case Mouse::drag:
                buttons = Qt::LeftButton;
                break;
            case Mouse::up:
                type = QEvent::MouseButtonRelease;
                button = Qt::LeftButton;
                break;
        }
        // The same local point serves as the event's local and scene position, and only the global
        // position is mapped through the window.
        const QPointF local(at.x, at.y);
        const QPointF global = window->mapToGlobal(local);
        // Ctrl stands for the home platform's Command key; a plain move carries no key.
        const Qt::KeyboardModifiers modifiers =
            command && kind != Mouse::move ? Qt::ControlModifier : Qt::NoModifier;
        auto* event = new QMouseEvent(type, local, local, global, button, buttons, modifiers);
        // perfNow is in seconds, so the timestamp is in milliseconds, truncated; for example, made
        // = 12.3456 gives 12345.
        event->setTimestamp(static_cast<quint64>(made * 1000.0));
        QCoreApplication::postEvent(window, event);
    });
}

// Only the script thread sleeps, and the main loop keeps running the posted work meanwhile.
void PerfTestRunner::wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void PerfTestRunner::setPhase(const char* phase) {
    watchdog_.setPhase(phase);
}

// Runs the steps in a fixed order. It returns early, skipping the report, only where an onMain
// result is checked and the gate has closed. The other hops ignore the result and go on.
void PerfTestRunner::runPerfScenarios() {
    // 1-2. The warm-up: the row has up to 3 s to fill.
    for (int i = 0; i < 60; ++i) {
        int shown = 0;
        if (!onMain([&] { shown = shownButtonCount(); })) {
            return;
        }
        if (shown <= 1) {
            wait(0.05);
        }
    }
    wait(0.5);

    // 3-5. The buttons to point at.
    std::vector<Point> points;
    if (!onMain([&] {
            points = buttonPoints();
            record("test.buttons", static_cast<double>(points.size()));
        })) {
        return;
    }

    // 6. Hovering and pressing the buttons.
    if (!points.empty()) {
        setPhase("hover");
        // Each hover step takes its start time on the script thread before the hop, then stays in
        // for 0.12 s and out for 0.06 s.
        for (int i = 0; i < hoverSteps; ++i) {
            const double t = perfNow();
            onMain([&] { hover(i, true, t); });
            wait(0.12);
            onMain([&] { hover(i, false, perfNow()); });
            wait(0.06);
        }
        setPhase("press");
        for (int i = 0; i < pressSteps; ++i) {
            // Presses cycle through the buttons; with 5 buttons, press step 7 uses button 7 % 5 =
            // 2.
            const Point p = points[static_cast<std::size_t>(i) % points.size()];
            post(Mouse::move, p);
            post(Mouse::down, p);
            wait(0.06);
            post(Mouse::up, p);
            wait(0.25);
        }
        // A point outside the window ends any hover left by the last press.
        post(Mouse::move, Point{-40, -40});
    }

    // 7. Rescanning the menus, probing the context and polling the meeting apps.
    setPhase("rescan");
    for (int i = 0; i < rescans; ++i) {
        if (!onMain([&] {
                model_->scan(true);
                model_->requestContextProbe();
                if (MeetingModel* meeting = model_->meeting()) {
                    meeting->pollNow();
                }
            })) {
            return;
        }
        wait(0.15);
    }

    // 8. Sweeping the volume slider.
    setPhase("slider");
    onMain([&] {
        if (LiveModel* live = model_->live()) {
            live->expand(LiveControlKind::volume);
        }
    });
    wait(0.4);
    // A slider that is missing is recorded and its sweep skipped, but the volume control is still
    // collapsed afterwards.
    std::optional<QRectF> slider;
    onMain([&] { slider = sliderFrame(); });
    if (!slider) {
        onMain([] { record("test.slider_not_found", 1); });
    } else {
        const double y = slider->center().y();
        post(Mouse::down, Point{slider->left() + 4, y});
        // 120 steps at 1/120 s make about one second of dragging from left+4 to right−4. With a
        // width of 208, step i is at left + 4 + 200·i/120, so step 120 reaches left+204, which
        // equals right−4, where the release lands.
        for (int i = 1; i <= 120; ++i) {
            post(Mouse::drag, Point{slider->left() + 4 + (slider->width() - 8) * i / 120.0, y});
            wait(1.0 / 120);
        }
        post(Mouse::up, Point{slider->right() - 4, y});
    }
    wait(0.3);
    onMain([&] {
        if (LiveModel* live = model_->live()) {
            live->collapse();
        }
    });
    wait(0.3);

    // 9. Moving and removing buttons.
    if (points.size() < 3) {
        onMain([] { record("test.reorder_skipped", 1); });
    } else {
        setPhase("reorder");
        runReorder(points);
    }

    // 10. Hiding and showing the strip.
    setPhase("openclose");
    // Each cycle hides the strip for 0.3 s, shows it and gives it 0.4 s before checkOpenEnd checks
    // the result.
    for (int i = 0; i < openCloseCycles; ++i) {
        if (!onMain([&] { strip_->hide(); })) {
            return;
        }
        wait(0.3);
        onMain([&] { strip_->show(false); });
        wait(0.4);
        onMain([&] { checkOpenEnd(); });
    }

    // 11. The report, which ends the program.
    setPhase("done");
    watchdog_.stop();
    wait(0.05);
    onMain([&] { writePerfResults(); });
}

// ---- The reorder and remove scenario -----------------------------------------------------------

void PerfTestRunner::runReorder(const std::vector<Point>& points) {
    // e is 12 pt to the right of the third button's point, where the first button is dragged to.
    // The ticker holds only a weak pointer, so it never keeps the runner alive and its frames stop
    // once the runner is gone.
    const Point p0 = points[0];
    const double e = points[2].x + 12;
    std::weak_ptr<PerfTestRunner> weak = weak_from_this();

    // 1-2. The frame interval, the held target, the hooks and the frame ticker.
    if (!onMain([&] {
            std::optional<double> fps;
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                fps = screen->refreshRate();
            }
            StripModel& m = *model_;
            // The target is held for the whole reorder run and let go in step 6-7, where the
            // ignored switches are recorded. The window height saved here is what runRemove
            // compares against.
            m.holdsTargetForSelfTest = true;
            reorderWindowHeight_ = strip_->view().height();
            record("display.refresh_ms", PerfScript::frameInterval(fps));
            StripArranger& arranger = strip_->arranger();
            // While removalWatch is set, drag frames are recorded under the removal name instead.
            // Both hooks capture this and are cleared at the end of the run.
            arranger.onDragFrame = [this](double seconds) {
                record(
                    frames_.removalWatch ? "reorder.remove_move_main_ms" : "reorder.move_main_ms",
                    seconds * 1000);
            };
            arranger.onLift = [](double seconds) {
                record("reorder.lift_main_ms", seconds * 1000);
            };
            // The ticker runs on the main loop at the animator ticker's frame rate, and the
            // cleanup pauses and destroys it.
            reorderTicker_ = std::make_unique<DisplayLinkTicker>(
                services_.loop,
                [weak](double t) {
                    if (auto self = weak.lock()) {
                        self->reorderFrame(t);
                    }
                },
                strip_->animator().ticker().framesPerSecond());
            reorderTicker_->start();
        })) {
        return;
    }

    // Drags along the row at the row's height, one step each 1/120 s.
    auto drag = [this](Point from, Point to, int steps, const std::function<void(int)>& after) {
        for (int i = 1; i <= steps; ++i) {
            post(Mouse::drag, Point{from.x + (to.x - from.x) * i / steps, from.y}, true);
            wait(1.0 / 120);
            if (after) {
                after(i);
            }
        }
    };

    // 3. Lifting the first button and putting it back, four times.
    for (int round = 0; round < 4; ++round) {
        post(Mouse::move, p0);
        const double down = perfNow();
        post(Mouse::down, p0, true);
        wait(0.05);
        // Step 6 is about 0.05 + 6/120 = 0.1 s after the press. The lift delay is recorded only
        // when the overlay is active by then.
        drag(p0, Point{e, p0.y}, 72, [&](int step) {
            if (step != 6) {
                return;
            }
            onMain([&] {
                const StripArranger& arranger = strip_->arranger();
                const bool lifted = arranger.overlay != nullptr && arranger.overlay->isActive();
                record("reorder.lifted", lifted ? 1 : 0);
                if (lifted) {
                    record("reorder.down_to_lift_ms", (perfNow() - down) * 1000);
                }
            });
        });
        drag(Point{e, p0.y}, p0, 72, nullptr);
        post(Mouse::up, p0, true);
        // After 0.6 s the arranger should be idle, not settling and not lifting, which is recorded
        // as settled.
        wait(0.6);
        onMain([&] {
            const StripArranger& arranger = strip_->arranger();
            const bool settled =
                arranger.drag().phase().kind == StripDragSession::Phase::Kind::idle &&
                !arranger.isSettling() && !arranger.lifting.get();
            record("reorder.settled", settled ? 1 : 0);
        });
    }

    // 4. Moving the first button behind the third, twice.
    for (int round = 0; round < 2; ++round) {
        runMove(p0, e);
    }

    // 5. Pulling the first button off the strip.
    runRemove(72, p0);

    // 6-7. Letting go of the target, the ticker and the hooks.
    onMain([&] {
        StripModel& m = *model_;
        record("reorder.app_switches_ignored", m.ignoredTargetSwitches);
        m.holdsTargetForSelfTest = false;
        if (reorderTicker_) {
            reorderTicker_->pause();
            reorderTicker_.reset();
        }
        frames_.lastReorderFrame.reset();
        StripArranger& arranger = strip_->arranger();
        arranger.onDragFrame = nullptr;
        arranger.onLift = nullptr;
    });
    post(Mouse::move, Point{-40, -40});
}

// The row before the gesture is taken before the press. The hand-over check and the drop trace are
// armed only after the drag, just before the release, so the trace covers the drop alone.
void PerfTestRunner::runMove(Point p0, double e) {
    std::vector<std::string> before;
    onMain([&] { before = strip_->arranger().buttonIDs(); });
    post(Mouse::move, p0);
    post(Mouse::down, p0, true);
    wait(0.05);
    for (int i = 1; i <= 72; ++i) {
        post(Mouse::drag, Point{p0.x + (e - p0.x) * i / 72, p0.y}, true);
        wait(1.0 / 120);
    }
    std::shared_ptr<Waiting> waiting;
    onMain([&] {
        waiting = armHandOver(HandOverCheck::Gesture::move, before);
        frames_.dropWatch = true;
        trace().start();
    });
    post(Mouse::up, Point{e, p0.y}, true);
    awaitHandOver(waiting);
    wait(0.3);
    onMain([&] {
        frames_.dropWatch = false;
        frames_.lastDropFrame.reset();
        trace().stop();
    });
    onMain([&] {
        StripArranger& arranger = strip_->arranger();
        // The undo is cleared so the next round starts without a pending toast.
        record("reorder.undo_toast", arranger.toast.undo.get().has_value() ? 1 : 0);
        arranger.clearUndo();
    });
    wait(0.4);
}

// Waits up to 40 × 0.025 = 1 s for the arranger to be at rest, sleeping only while it is busy. The
// recorded remove_settled_at_down reflects only the first check.
void PerfTestRunner::runRemove(int steps, Point from) {
    // 1-2. The strip should be at rest; it gets up to a second.
    bool ready = false;
    onMain([&] { ready = arrangerAtRest(); });
    if (!ready) {
        for (int i = 0; i < 40; ++i) {
            bool busy = false;
            onMain([&] { busy = !arrangerAtRest(); });
            if (busy) {
                wait(0.025);
            }
        }
    }

    // 3-9. Where it starts, what the row was, and the watches.
    Point s = from;
    std::vector<std::string> before;
    std::optional<std::int32_t> pid;
    onMain([&] {
        const double extra = strip_->view().height() - reorderWindowHeight_;
        const std::vector<Point> points = buttonPoints();
        // The pull starts from the first button's current point, and falls back to from when no
        // buttons are found.
        if (!points.empty()) {
            s = points.front();
        }
        record("reorder.remove_settled_at_down", ready ? 1 : 0);
        record("reorder.remove_window_extra_pt", extra);
        before = strip_->arranger().buttonIDs();
        if (const auto& target = model_->target().get()) {
            pid = target->pid;
        }
        strip_->arranger().onDropStep = [](const std::string& name) {
            record("reorder.remove_step." + name, 1);
        };
        frames_.removalWatch = true;
    });

    // 10-12. Pressing, pulling 10 pt right and 70 pt down out of the strip, and holding there.
    post(Mouse::move, s);
    post(Mouse::down, s, true);
    wait(0.05);
    for (int i = 1; i <= steps; ++i) {
        post(Mouse::drag, Point{s.x + 10.0 * i / steps, s.y + 70.0 * i / steps}, true);
        wait(1.0 / 120);
    }
    for (int j = 1; j <= 24; ++j) {
        post(Mouse::drag, Point{s.x + 10 + j, s.y + 70}, true);
        wait(1.0 / 120);
    }

    // 13-15. What the strip shows at the end of the pull.
    onMain([&] {
        const StripArranger& arranger = strip_->arranger();
        const bool band = arranger.overlay != nullptr && strip_->overlay().isOutside();
        record("reorder.remove_band_shown", band ? 1 : 0);
        record("reorder.remove_row_changed_in_drag", arranger.buttonIDs() != before ? 1 : 0);
        std::optional<std::int32_t> now;
        if (const auto& target = model_->target().get()) {
            now = target->pid;
        }
        // Both pids being empty counts as unchanged.
        record("reorder.remove_target_changed", now == pid ? 0 : 1);
    });

    // 16-19. Releasing out there and waiting for the hand-over.
    std::shared_ptr<Waiting> waiting;
    onMain([&] {
        waiting = armHandOver(HandOverCheck::Gesture::remove, before);
        frames_.removalReleased = true;
    });
    post(Mouse::up, Point{s.x + 34, s.y + 70}, true);
    awaitHandOver(waiting);
    wait(0.3);

    // 20-21. Clearing up.
    onMain([&] {
        frames_.removalWatch = false;
        frames_.lastRemovalFrame.reset();
        frames_.removalReleased = false;
        StripArranger& arranger = strip_->arranger();
        arranger.onDropStep = nullptr;
        arranger.clearUndo();
    });
    wait(0.4);
}

// ---- Hand-overs ------------------------------------------------------------------------------

std::shared_ptr<PerfTestRunner::Waiting> PerfTestRunner::armHandOver(
    HandOverCheck::Gesture gesture, std::vector<std::string> before) {
    // Runs on the main thread. The hook's copy of the shared_ptr keeps the Waiting alive until the
    // hook is replaced or cleared.
    auto waiting = std::make_shared<Waiting>(gesture, std::move(before));
    strip_->arranger().onHandOver = [this, waiting] { handOverArrived(waiting); };
    return waiting;
}

// Takes a snapshot of the row, its lifting state and its undo offer. A call the check rejects
// leaves the hook in place for the next call.
void PerfTestRunner::handOverArrived(std::shared_ptr<Waiting> waiting) {
    StripArranger& arranger = strip_->arranger();
    HandOverCheck::Row row;
    row.ids = arranger.buttonIDs();
    row.lifting = arranger.lifting.get();
    row.offersUndo = arranger.toast.canUndo();
    if (waiting->check.handedOver(row, perfNow())) {
        // Takes the hook that called this away; the arranger runs it from a copy.
        arranger.onHandOver = nullptr;
        waiting->handedOver.release();
    }
}

// A null waiting returns at once. Otherwise the thread blocks for at most handOverWait seconds.
void PerfTestRunner::awaitHandOver(const std::shared_ptr<Waiting>& waiting) {
    if (!waiting) {
        return;
    }
    if (waiting->handedOver.try_acquire_for(std::chrono::duration<double>(handOverWait))) {
        return;
    }
    // Decided on the main thread: a hand-over that came meanwhile has recorded the result, and
    // one still to come finds the gesture decided.
    onMain([&] {
        if (waiting->check.timedOut()) {
            strip_->arranger().onHandOver = nullptr;
        }
    });
}

}  // namespace vz
