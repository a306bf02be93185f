#pragma once

#include "core/editing/ReorderMotion.hpp"

namespace vz {

// One animated number of a picture on screen (a face's x, its scale, an opacity): where it
// started, where it goes and how, read at any moment. A new motion starts from the value shown at
// that moment, so a change in the middle of a motion never jumps. Times are seconds on any
// monotonic clock.
struct MotionTrack {
    enum class Kind { still, spring, easeIn, easeOut, easeInOut, linear };

    Kind kind = Kind::still;
    double from = 0;
    double to = 0;
    double start = 0;
    double duration = 0;
    ReorderMotion::Spring spring{};

    // Holds the value without motion.
    static MotionTrack still(double value) { return MotionTrack{Kind::still, value, value}; }
    // A spring from rest at `from` to `to` (initial velocity 0), as long as it takes to settle.
    static MotionTrack springing(double from, double to, double start,
                                 ReorderMotion::Spring spring);
    // An eased or linear run over `duration`.
    static MotionTrack eased(Kind kind, double from, double to, double start, double duration);

    // The value shown at `now`.
    double value(double now) const;
    bool isDone(double now) const { return kind == Kind::still || now >= start + duration; }

    // How long a spring from rest takes until it stays within a thousandth of its travel.
    static double settlingDuration(const ReorderMotion::Spring& spring);

    bool operator==(const MotionTrack&) const = default;
};

}  // namespace vz
