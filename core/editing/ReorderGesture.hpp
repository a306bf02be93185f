#pragma once

namespace vz {

// The phases of one drag-to-reorder: idle, dragging, settling (released, animating back or into
// its new place) and removing (released outside, animating away). Escape cancels a drag and sets
// `cancelled`, which makes the rest of that pointer drag do nothing until it ends or dies.
struct ReorderGesture {
    enum class Phase { idle, dragging, settling, removing };

    Phase phase = Phase::idle;
    bool cancelled = false;

    bool isActive() const { return phase != Phase::idle; }

    // The pointer moved: an idle gesture starts dragging. Whether it is dragging now.
    bool changed();
    // Released; answers whether it was dragging.
    bool ended(bool removing);
    // Escape; answers whether it was dragging.
    bool cancel();
    // The drag vanished without a release; behaves like a release back into place.
    bool died();
    // The landing animation is over.
    void reset() { phase = Phase::idle; }

    bool operator==(const ReorderGesture&) const = default;
};

}  // namespace vz
