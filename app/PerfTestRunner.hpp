#pragma once

#include <QRectF>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Defaults.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Point.hpp"
#include "core/perf/HandOverCheck.hpp"
#include "core/perf/ReorderFrames.hpp"
#include "core/strip/MainThreadWatchdog.hpp"

class QWindow;

namespace vz {

class DisplayLinkTicker;
class DropTrace;
class StripModel;
class StripPanelController;

// The one performance run of a process. It drives the real strip over the synthetic app through
// a fixed script — hover, press, rescan, slider, reorder, open and close — from a thread of its
// own, which sleeps between steps, hops to the main thread for every step that touches the
// interface and posts synthetic mouse events to the strip's window. A watchdog thread measures
// the main thread's stalls per phase. At the end it writes the report (JSON at `output`, the
// drop trace beside it), empties the run's settings store and ends the program.
//
// Made on the main thread, which alone touches its state; the script thread holds it until the
// script ends. The model and the strip belong to the caller and must stay while the program runs;
// once the program quits, the script reaches the main thread no more and the watchdog stops.
class PerfTestRunner : public std::enable_shared_from_this<PerfTestRunner> {
  public:
    struct Services {
        MainLoop& loop;
        // The run's settings store, emptied at the end.
        std::shared_ptr<Defaults> suite;
        // Ends the program with an exit status: 0, or 1 when a file of the report could not be
        // written. Called once, after the report.
        std::function<void(int status)> terminate;
        // Where the one failure line goes (without its line feed); standard error when absent.
        std::function<void(const std::string&)> error{};
        // The drop trace the moves start and the report reads; none: the process's own.
        DropTrace* trace = nullptr;
    };

    // Hover steps, presses, rescans and opening-and-closing cycles of the script.
    static constexpr int hoverSteps = 30;
    static constexpr int pressSteps = 30;
    static constexpr int rescans = 30;
    static constexpr int openCloseCycles = 20;
    // How long the script waits for a hand-over after a release (seconds).
    static constexpr double handOverWait = 2.0;

    PerfTestRunner(std::string output, StripModel& model, StripPanelController& strip,
                   Services services);
    ~PerfTestRunner();
    PerfTestRunner(const PerfTestRunner&) = delete;
    PerfTestRunner& operator=(const PerfTestRunner&) = delete;

    // Turns recording on, pins the strip open and shows it, starts the watchdog and the script's
    // thread. Main thread, once.
    void start();

    const std::string& output() const { return output_; }
    MainThreadWatchdog& watchdog() { return watchdog_; }

    // ---- The script's steps on the main thread (public for tests) -------------------------

    // The buttons the strip shows: none while a live control is expanded or no row of buttons
    // shows.
    int shownButtonCount() const;
    // The centres of the first six shown buttons that can be pressed, in the strip window's
    // coordinates (origin top left).
    std::vector<Point> buttonPoints() const;
    // Moves the pointer onto (or off) the step's hover view of the strip, delivering the
    // enter or exit straight to it; records "test.hover_views_missing" when there is none.
    void hover(int step, bool entering, double time);
    // The expanded volume slider's frame in the strip window, or none.
    std::optional<QRectF> sliderFrame() const;
    // Records "strip.open.end_fully_visible": 1 when the reopened strip is fully shown and at
    // rest.
    void checkOpenEnd();
    // The frame callback of the reorder scenario.
    void reorderFrame(double t);
    // Writes the report and the drop trace, empties the run's store and ends the program, with
    // status 1 when the report could not be written.
    void writePerfResults();

  private:
    // The gate through which the script reaches the main loop; shut when the program quits.
    struct Gate {
        std::mutex mutex;
        bool open = true;
    };

    enum class Mouse { move, down, drag, up };

    // ---- The script thread ----------------------------------------------------------------
    void runPerfScenarios();
    void runReorder(const std::vector<Point>& points);
    void runRemove(int steps, Point from);
    // Runs `work` on the main thread and waits for it; false (nothing ran) once the program
    // quits.
    bool onMain(std::function<void()> work);
    // Queues a synthetic mouse event for the strip's window, made now, at a point of the window.
    void post(Mouse kind, Point at, bool command = false);
    static void wait(double seconds);
    void setPhase(const char* phase);
    // A released gesture waiting for its hand-over: its check and the signal the script waits on.
    struct Waiting;
    // A move of the first button behind the third, checked at its hand-over.
    void runMove(Point p0, double e);
    // Arms the hand-over hook for a gesture about to be released (main thread).
    std::shared_ptr<Waiting> armHandOver(HandOverCheck::Gesture gesture,
                                         std::vector<std::string> before);
    // The arranger handed the drop over (main thread).
    void handOverArrived(std::shared_ptr<Waiting> waiting);
    // Waits for the hand-over; at the time-out decides on the main thread.
    void awaitHandOver(const std::shared_ptr<Waiting>& waiting);
    // The arranger is at rest: no undo offered, no drag, nothing settling.
    bool arrangerAtRest() const;
    void say(const std::string& text) const;
    DropTrace& trace() const;
    // The program quits: the gate shuts, the watchdog and the frame ticker stop (main thread).
    void quitting();

    std::string output_;
    StripModel* model_;
    StripPanelController* strip_;
    Services services_;
    MainThreadWatchdog watchdog_;
    std::shared_ptr<Gate> gate_;
    QWindow* window_ = nullptr;

    // The reorder scenario's bookkeeping.
    double reorderWindowHeight_ = 0;
    ReorderFrames frames_;
    std::unique_ptr<DisplayLinkTicker> reorderTicker_;
    bool started_ = false;
    bool written_ = false;
};

}  // namespace vz
