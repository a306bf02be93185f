/*
 * Turns display-frame times into interval samples for the reorder scenario. Each watch keeps the
 * time of its previous frame, so the first frame of a watch records nothing, and a frame outside
 * the watch resets it so that timing starts fresh.
 */
#include "core/perf/ReorderFrames.hpp"

#include "core/strip/PerfRecorder.hpp"

namespace vz {

void ReorderFrames::frame(double t, const Overlay& overlay) {
    if (removalWatch) {
        if (lastRemovalFrame) {
            const double interval = (t - *lastRemovalFrame) * 1000.0;
            recorder_.record("reorder.remove_frame_interval_ms", interval);
            recorder_.record(removalReleased ? "reorder.remove_drop_frame_interval_ms"
                                             : "reorder.remove_drag_frame_interval_ms",
                             interval);
        }
        lastRemovalFrame = t;
        // While the removal is watched, the other watches are skipped. Clearing the reorder stamp
        // keeps an interval that spans the removal out of the reorder series.
        lastReorderFrame.reset();
        return;
    }
    const bool active = (!overlay.dragIdle || overlay.settling) && overlay.active;
    if (active) {
        if (lastReorderFrame) {
            recorder_.record("reorder.frame_interval_ms", (t - *lastReorderFrame) * 1000.0);
        }
        lastReorderFrame = t;
    } else {
        lastReorderFrame.reset();
    }
    if (dropWatch) {
        if (lastDropFrame) {
            // The name comes from the previous frame's overlay, so the interval that ends on the
            // first frame after the overlay goes away still counts as a drop frame.
            recorder_.record(lastDropOverlay ? "reorder.drop_frame_interval_ms"
                                             : "reorder.after_drop_frame_interval_ms",
                             (t - *lastDropFrame) * 1000.0);
        }
        lastDropFrame = t;
    } else {
        lastDropFrame.reset();
    }
    lastDropOverlay = overlay.active;
}

}  // namespace vz
