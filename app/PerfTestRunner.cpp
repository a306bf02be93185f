/*
 * Runs the performance script against the live strip. start pins the strip open, enables
 * recording, starts the watchdog and launches a detached thread that runs the scenarios. That
 * thread reaches the main thread only through the gate, which quitting and the destructor shut.
 * The main-thread helpers below read strip state and geometry for the script and turn the outcome
 * into recorded values. writePerfResults writes the report once, empties the run's store and
 * terminates.
 */
#include "app/PerfTestRunner.hpp"

#include <QCoreApplication>
#include <QSlider>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/StripArranger.hpp"
#include "app/StripContainerView.hpp"
#include "app/StripPanel.hpp"
#include "app/StripPanelController.hpp"
#include "app/StripReorderOverlay.hpp"
#include "core/live/LiveModel.hpp"
#include "core/panel/StripLayout.hpp"
#include "core/panel/StripMetrics.hpp"
#include "core/perf/DropTrace.hpp"
#include "core/perf/FrameClock.hpp"
#include "core/perf/PerfReport.hpp"
#include "core/perf/PerfScript.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/design/DisplayLinkTicker.hpp"
#include "ui/strip/HoverTrackingView.hpp"
#include "ui/strip/StripRow.hpp"
#include "ui/strip/StripText.hpp"
#include "ui/strip/StripView.hpp"

namespace vz {

namespace {

// The watchdog's ping interval (seconds).
constexpr double watchdogTick = 0.001;

// Opening with trunc replaces any earlier report. Checking fail() after close also catches a
// failed final flush.
bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

}  // namespace

PerfTestRunner::PerfTestRunner(std::string output, StripModel& model, StripPanelController& strip,
                               Services services)
    : output_(std::move(output)),
      model_(&model),
      strip_(&strip),
      services_(std::move(services)),
      watchdog_(PerfRecorder::shared(), services_.loop, watchdogTick),
      gate_(std::make_shared<Gate>()),
      frames_(PerfRecorder::shared()) {}

PerfTestRunner::~PerfTestRunner() {
    {
        // The gate is shut under its mutex so the script thread stops reaching the main loop
        // before the watchdog stops.
        std::lock_guard lock(gate_->mutex);
        gate_->open = false;
    }
    watchdog_.stop();
}

void PerfTestRunner::quitting() {
    {
        std::lock_guard lock(gate_->mutex);
        gate_->open = false;
    }
    watchdog_.stop();
    // Dropping the reorder ticker here stops its frame callbacks once quitting begins.
    reorderTicker_.reset();
}

DropTrace& PerfTestRunner::trace() const {
    // An injected trace takes precedence; otherwise the process's shared trace is used.
    return services_.trace != nullptr ? *services_.trace : DropTrace::shared();
}

void PerfTestRunner::say(const std::string& text) const {
    // The text goes to the injected error sink when there is one, and otherwise to standard error.
    if (services_.error) {
        services_.error(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void PerfTestRunner::start() {
    requireMainThread(services_.loop, "PerfTestRunner::start");
    // A second call returns here, so only one script thread and watchdog ever start.
    if (started_) {
        return;
    }
    started_ = true;
    PerfRecorder::shared().setEnabled(true);
    StripPanelController& strip = *strip_;
    strip.setPerfForceHide(true);
    strip.setKeepVisible(true);
    strip.hideRules().keepVisible = true;
    strip.show(false);
    // The window handle is the target of the synthetic mouse events the script posts.
    window_ = strip.panel().windowHandle();
    watchdog_.start();
    // Once the program quits, the script reaches the main loop no more.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The connection captures a weak reference, so it neither keeps the runner alive nor calls
        // into one already destroyed.
        QObject::connect(app, &QCoreApplication::aboutToQuit, [weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                self->quitting();
            }
        });
    }
    // The thread holds a strong reference that keeps the runner alive for the whole script.
    // shared_from_this requires the runner to be owned by a shared_ptr.
    std::thread([self = shared_from_this()] { self->runPerfScenarios(); }).detach();
}

// ---- Steps on the main thread ----------------------------------------------------------------

int PerfTestRunner::shownButtonCount() const {
    StripModel& m = *model_;
    // An expanded live control replaces the button row, so it counts as no buttons.
    if (LiveModel* live = m.live(); live != nullptr && live->session()->expanded) {
        return 0;
    }
    const StripModel::RowState state = m.rowState();
    if (state.kind != StripModel::RowState::Kind::buttons) {
        return 0;
    }
    return static_cast<int>(state.buttons.size());
}

std::vector<Point> PerfTestRunner::buttonPoints() const {
    StripModel& m = *model_;
    if (shownButtonCount() == 0) {
        return {};
    }
    const StripRow* row = strip_->view().row();
    if (row == nullptr || row->isHidden()) {
        return {};
    }
    const std::vector<StripButton> buttons = m.rowState().buttons;
    const auto measure = StripText::measure();
    std::vector<PerfScript::Key> keys;
    // The loop stops at the script's maximum number of points even when more buttons show.
    for (std::size_t i = 0; i < buttons.size() && i < PerfScript::maxPoints; ++i) {
        // Whole points, as the row lays its keys out.
        const double width = std::ceil(StripLayout::measuredWidth(buttons[i], i, measure));
        keys.push_back(PerfScript::Key{width, buttons[i].enabled});
    }
    // The row's own place in the window (its keys start at its left edge, along its middle).
    const QPoint origin = row->mapTo(row->window(), QPoint(0, 0));
    // The points start at the row's left edge in window coordinates and run along its vertical
    // middle, half a button height down.
    const Point start{static_cast<double>(origin.x()), origin.y() + StripMetrics::buttonHeight / 2};
    return PerfScript::buttonPoints(keys, start, m.keyCap().get());
}

void PerfTestRunner::hover(int step, bool entering, double time) {
    QWidget* panel = &strip_->panel();
    std::vector<HoverTrackingView*> views;
    for (HoverTrackingView* tracker : HoverTrackingView::live()) {
        QWidget* view = tracker->view();
        // Only trackers that are visible in the strip's own window are candidates.
        if (view != nullptr && view->window() == panel && view->isVisible()) {
            views.push_back(tracker);
        }
    }
    if (views.empty()) {
        PerfRecorder::shared().record("test.hover_views_missing", 1);
        return;
    }
    // Sorting by x orders the views left to right. A stable sort keeps equal positions in their
    // discovery order, so the step's index is repeatable.
    std::stable_sort(views.begin(), views.end(),
                     [panel](HoverTrackingView* a, HoverTrackingView* b) {
                         return a->view()->mapTo(panel, QPoint(0, 0)).x() <
                                b->view()->mapTo(panel, QPoint(0, 0)).x();
                     });
    HoverTrackingView* tracker = views[PerfScript::hoverIndex(step, views.size())];
    if (entering) {
        // The script's time is set before entering, so the frame clock measures from that event.
        FrameClock::shared().nextEventTime = time;
        tracker->mouseEntered();
    } else {
        tracker->mouseExited();
    }
}

std::optional<QRectF> PerfTestRunner::sliderFrame() const {
    QWidget* view = &strip_->view();
    QWidget* top = view->window();
    const QRect r = view->rect();
    // The row's horizontal midline is sampled every second pixel, and each hit widget's parents
    // are climbed up to the view in search of a slider.
    for (int x = r.left(); x < r.left() + r.width(); x += 2) {
        QWidget* hit = view->childAt(QPoint(x, r.center().y()));
        for (QWidget* w = hit; w != nullptr && w != view; w = w->parentWidget()) {
            if (auto* slider = qobject_cast<QSlider*>(w)) {
                const QPoint at = slider->mapTo(top, QPoint(0, 0));
                // The frame is given in top-level window coordinates, the same space the synthetic
                // events use.
                return QRectF(at.x(), at.y(), slider->width(), slider->height());
            }
        }
    }
    return std::nullopt;
}

void PerfTestRunner::checkOpenEnd() {
    StripPanelController& strip = *strip_;
    const StripPanel& panel = strip.panel();
    // Every condition must hold: shown, visible, container shown, opacity exactly 1, offset 0 and
    // nothing in running(). Any leftover animation records 0.
    const bool fullyVisible = strip.isShown() && panel.isVisible() &&
                              !strip.container().isHidden() && panel.presentedOpacity() == 1 &&
                              panel.presentedOffset() == 0 && !strip.running().has_value();
    PerfRecorder::shared().record("strip.open.end_fully_visible", fullyVisible ? 1 : 0);
}

void PerfTestRunner::reorderFrame(double t) {
    StripArranger& arranger = strip_->arranger();
    ReorderFrames::Overlay overlay;
    // Each frame is classified by the drag phase, settling and overlay state before it is handed
    // to the frame tracker.
    overlay.dragIdle = arranger.drag().phase().kind == StripDragSession::Phase::Kind::idle;
    overlay.settling = arranger.isSettling();
    overlay.active = arranger.overlay != nullptr && arranger.overlay->isActive();
    frames_.frame(t, overlay);
}

bool PerfTestRunner::arrangerAtRest() const {
    const StripArranger& arranger = strip_->arranger();
    return !arranger.toast.canUndo() &&
           arranger.drag().phase().kind == StripDragSession::Phase::Kind::idle &&
           !arranger.isSettling();
}

// ---- The report --------------------------------------------------------------------------------

void PerfTestRunner::writePerfResults() {
    requireMainThread(services_.loop, "PerfTestRunner::writePerfResults");
    // The written flag makes any later call a no-op, so terminate is reached at most once.
    if (written_) {
        return;
    }
    written_ = true;
    bool failed = false;
    const auto data = PerfRecorder::json(PerfReport::summaries(PerfRecorder::shared()));
    // A failed JSON encoding or write skips the drop trace and counts as failure.
    if (!data || !writeFile(output_, std::string(data->begin(), data->end()))) {
        failed = true;
    } else {
        const std::string lines = PerfReport::dropText(trace().lines());
        // The drop trace goes beside the report under its suffix, and only when it has lines.
        if (!lines.empty() && !writeFile(output_ + PerfReport::dropSuffix, lines)) {
            failed = true;
        }
    }
    if (failed) {
        say(PerfReport::failureMessage);
    }
    // Persistence is flushed before the domain is emptied, so no pending write can bring the run's
    // values back.
    model_->persistence().flush();
    // The run's store is kept in memory: emptying its domain leaves nothing of the run behind.
    if (services_.suite) {
        services_.suite->removePersistentDomain(services_.suite->domainName());
    }
    if (services_.terminate) {
        // Exit status 1 marks a report that could not be written; status 0 is used otherwise.
        services_.terminate(failed ? 1 : 0);
    }
}

}  // namespace vz
