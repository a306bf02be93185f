#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vz {

class PerfRecorder;

// One released reorder gesture of the perf run waiting for the arranger to hand its drop over to
// the row. Two things may end the wait: the arranger's hand-over, which records the gesture's
// checks, and the runner's time-out, which records the gesture's result as 0. Both decide here,
// on the main thread, and the first one decides alone: a hand-over that comes after the time-out
// was decided records nothing, and a time-out after a hand-over records nothing, so a gesture
// never has two results. Main thread only.
class HandOverCheck {
  public:
    enum class Gesture { move, remove };

    // The row at the hand-over.
    struct Row {
        std::vector<std::string> ids;
        // A button is still lifted.
        bool lifting = false;
        // The toast offers an undo.
        bool offersUndo = false;
    };

    // `before` is the row's ids when the gesture began; `armedAt` the perf-clock time of the
    // release. The pulled button of a removal is the first of `before`. `recorder` must outlive
    // the check.
    HandOverCheck(PerfRecorder& recorder, Gesture gesture, std::vector<std::string> before,
                  double armedAt);

    // The arranger handed the drop over at `now`: a move records "reorder.commit_handover_ms",
    // "reorder.committed" and "reorder.handover_row_shown"; a removal
    // "reorder.remove_handover_ms", "reorder.removed", "reorder.remove_refilled" and
    // "reorder.remove_committed". True when it recorded (the wait was still open).
    bool handedOver(const Row& after, double now);
    // The wait ran out: "reorder.committed" (or "reorder.removed") is 0. True when it recorded.
    bool timedOut();
    bool isDecided() const { return decided_; }

  private:
    PerfRecorder& recorder_;
    Gesture gesture_;
    std::vector<std::string> before_;
    double armedAt_;
    bool decided_ = false;
};

}  // namespace vz
