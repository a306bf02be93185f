#pragma once

#include <optional>

namespace vz {

class PerfRecorder;

// The frame timing of the perf run's reorder gestures: on every display frame of the scenario it
// records the interval since the frame before while the reorder overlay shows, after a move's
// release (the drop watch) and throughout the removal. The scenario sets the watches; times are
// seconds on the perf clock. Main thread only.
class ReorderFrames {
  public:
    // What the arranger shows at a frame.
    struct Overlay {
        // The drag is at rest (no press armed, no drag running).
        bool dragIdle = true;
        // A drop is still settling.
        bool settling = false;
        // The reorder overlay exists and shows.
        bool active = false;
    };

    // `recorder` must outlive the bookkeeping.
    explicit ReorderFrames(PerfRecorder& recorder) : recorder_(recorder) {}

    void frame(double t, const Overlay& overlay);

    // Set for the whole removal; `removalReleased` from just before its release.
    bool removalWatch = false;
    bool removalReleased = false;
    // Set from just before a move's release until its frames after the hand-over are counted.
    bool dropWatch = false;

    std::optional<double> lastRemovalFrame;
    std::optional<double> lastReorderFrame;
    std::optional<double> lastDropFrame;
    bool lastDropOverlay = false;

  private:
    PerfRecorder& recorder_;
};

}  // namespace vz
