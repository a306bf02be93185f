/*
 * Tracks whether a live-control row is open, whether it is being dragged or has been used, and
 * when it last saw activity, so that the caller can tell when to close it.
 */
#include "core/live/LiveControlSession.hpp"

namespace vz {

void LiveControlSession::expand(LiveControlKind kind, double now) {
    expanded = kind;
    dragging = false;
    interacted = false;
    lastActivity = now;
}

void LiveControlSession::collapse() {
    expanded.reset();
    dragging = false;
    interacted = false;
}

void LiveControlSession::beginDrag(double now) {
    if (!expanded) {
        return;
    }
    dragging = true;
    interacted = true;
    lastActivity = now;
}

void LiveControlSession::endDrag(double now) {
    dragging = false;
    lastActivity = now;
}

void LiveControlSession::touch(double now) {
    if (!expanded) {
        return;
    }
    interacted = true;
    lastActivity = now;
}

bool LiveControlSession::shouldCollapse(double now, bool pointerInside) const {
    if (!expanded || dragging) {
        return false;
    }
    // Once used, the row closes as soon as the pointer leaves it; an unused row waits until
    // idleDelay passes without activity.
    if (interacted && !pointerInside) {
        return true;
    }
    return now - lastActivity >= idleDelay;
}

bool LiveControlSession::needsTouch(double now) const {
    if (!expanded) {
        return false;
    }
    if (!interacted) {
        return true;
    }
    return now - lastActivity >= touchGranularity;
}

}  // namespace vz
