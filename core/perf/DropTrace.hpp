#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vz {

class PerfRecorder;

// The main loop's turns while a reorder drop is handed over to the live strip: how long each turn
// took ("reorder.drop.turn_ms"), how much of a long one (over 8 ms) the named steps of the
// hand-over and the strip's relayout do not account for, and one text line per traced turn for
// the report's ".drop.txt" file. Steps reach it through `step` from wherever they are timed; it
// keeps them only while it is on. Times are seconds on the perf clock. Main thread only.
class DropTrace {
  public:
    // The two moments of a turn the trace watches: the loop woke, or is about to wait.
    enum class Activity { afterWaiting, beforeWaiting };
    // Watches the main loop's turns, calling the handler at each activity until the handle goes.
    using Watch = std::function<std::shared_ptr<void>(std::function<void(Activity)> handler)>;

    // A turn of at most this many milliseconds without named steps leaves no trace.
    static constexpr double shortTurnMs = 8;

    // `recorder` must outlive the trace; `now` is the perf clock.
    DropTrace(PerfRecorder& recorder, std::function<double()> now);
    DropTrace(const DropTrace&) = delete;
    DropTrace& operator=(const DropTrace&) = delete;

    // The process-wide trace over the shared recorder.
    static DropTrace& shared();

    // How the trace watches the main loop; set once at launch. Without one, `start` only turns
    // the steps on.
    void setWatch(Watch watch) { watch_ = std::move(watch); }

    // Starts watching (a second start while watching does nothing) and takes steps.
    void start();
    // Stops watching and taking steps; the lines stay.
    void stop();
    bool isOn() const { return isOn_; }
    bool isWatching() const { return observer_ != nullptr; }

    // A named step of the current turn and its milliseconds, recorded as
    // "reorder.drop.<name>_ms"; nothing while off.
    void step(const std::string& name, double ms);
    void observe(Activity activity);

    // Every traced turn of the process, in order: "turn 12.3 ms (unnamed 4.5): commit 7.8, …".
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    PerfRecorder& recorder_;
    std::function<double()> now_;
    Watch watch_;
    std::shared_ptr<void> observer_;
    std::optional<double> turnStart_;
    std::vector<std::pair<std::string, double>> steps_;
    std::vector<std::string> lines_;
    bool isOn_ = false;
    // The watch's handler holds the trace weakly.
    std::shared_ptr<DropTrace*> self_;
};

}  // namespace vz
