/*
 * Moves one reorder gesture through its phases as pointer events arrive; each call answers whether
 * the event applies, and only a dragging gesture leaves that phase.
 */
#include "core/editing/ReorderGesture.hpp"

namespace vz {

bool ReorderGesture::changed() {
    if (cancelled) {
        return false;
    }
    if (phase == Phase::idle) {
        phase = Phase::dragging;
    }
    return phase == Phase::dragging;
}

bool ReorderGesture::ended(bool removing) {
    // Cleared even when not dragging, so a release after Escape lets the next drag start.
    cancelled = false;
    if (phase != Phase::dragging) {
        return false;
    }
    phase = removing ? Phase::removing : Phase::settling;
    return true;
}

bool ReorderGesture::cancel() {
    if (phase != Phase::dragging) {
        return false;
    }
    phase = Phase::settling;
    cancelled = true;
    return true;
}

bool ReorderGesture::died() {
    cancelled = false;
    if (phase != Phase::dragging) {
        return false;
    }
    phase = Phase::settling;
    return true;
}

}  // namespace vz
