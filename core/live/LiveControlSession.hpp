#pragma once

#include <limits>
#include <optional>

#include "core/live/LiveControlKind.hpp"

namespace vz {

// Which live control is expanded on the strip, whether one of its sliders is being dragged,
// whether the user has touched it since it opened, and when the last activity was; with the two
// rules that close an expanded control by itself and that limit how often a touch is recorded.
// Times are monotonic seconds (`Clock::monotonic()`), so a clock set back never keeps a control
// open; the distant past is minus infinity. A plain value: the live model changes it, the panel
// and the strip read it.
struct LiveControlSession {
    static constexpr double distantPast = -std::numeric_limits<double>::infinity();
    // An untouched control, or a touched one under the pointer, closes after this many seconds
    // without activity.
    static constexpr double idleDelay = 4.0;
    // A touch is recorded at most this often (seconds).
    static constexpr double touchGranularity = 0.5;

    std::optional<LiveControlKind> expanded{};
    bool dragging = false;
    bool interacted = false;
    double lastActivity = distantPast;

    // Opens the control, also over another one or itself: untouched, not dragging.
    void expand(LiveControlKind kind, double now);
    // Closes it; the last activity stays.
    void collapse();
    // A slider drag starts (ignored while nothing is expanded) or ends (always).
    void beginDrag(double now);
    void endDrag(double now);
    // The user touched the expanded control (ignored while nothing is expanded).
    void touch(double now);

    // Whether the expanded control closes now: never while dragging; at once when touched and
    // the pointer left the strip; otherwise once `idleDelay` has passed since the last activity.
    bool shouldCollapse(double now, bool pointerInside) const;
    // A running drag keeps the strip from hiding.
    bool holdsStripOpen() const { return dragging; }
    // Whether a touch now is worth recording: the first one after expanding, then one every
    // `touchGranularity`.
    bool needsTouch(double now) const;

    bool operator==(const LiveControlSession&) const = default;
};

}  // namespace vz
