/*
 * Evaluates one animated value at any moment, either as a damped spring released from rest or as a
 * cubic ease over a fixed time. `settlingDuration` turns a spring into the duration that both
 * `springing` and `value` use as its end.
 */
#include "core/editing/MotionTrack.hpp"

#include <algorithm>
#include <cmath>

namespace vz {

namespace {

// A unit spring's remaining share of its travel after t seconds (1 at the start, 0 at rest).
double springRemaining(const ReorderMotion::Spring& spring, double t) {
    // Floors the mass to avoid dividing by zero. Zero stiffness gives omega 0, and the spring is
    // treated as already at rest.
    const double mass = std::max(spring.mass, 1e-6);
    const double omega = std::sqrt(std::max(spring.stiffness, 0.0) / mass);
    if (omega <= 0) {
        return 0;
    }
    // The damping ratio: 1 means critically damped, below 1 it oscillates.
    const double zeta = spring.damping / (2 * std::sqrt(std::max(spring.stiffness, 1e-9) * mass));
    if (zeta < 1) {
        // Underdamped response with velocity 0 at t 0, so it starts at 1 and overshoots about 0
        // while decaying.
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        return std::exp(-zeta * omega * t) *
               (std::cos(damped * t) + zeta * omega / damped * std::sin(damped * t));
    }
    // Critically damped or slower: the critical form, which never overshoots.
    return std::exp(-omega * t) * (1 + omega * t);
}

}  // namespace

MotionTrack MotionTrack::springing(double from, double to, double start,
                                   ReorderMotion::Spring spring) {
    return MotionTrack{Kind::spring, from, to, start, settlingDuration(spring), spring};
}

MotionTrack MotionTrack::eased(Kind kind, double from, double to, double start, double duration) {
    // Zero or negative durations, and kinds that are not eases, collapse to holding `to`.
    if (duration <= 0 || kind == Kind::still || kind == Kind::spring) {
        return still(to);
    }
    return MotionTrack{kind, from, to, start, duration};
}

double MotionTrack::settlingDuration(const ReorderMotion::Spring& spring) {
    const double mass = std::max(spring.mass, 1e-6);
    const double omega = std::sqrt(std::max(spring.stiffness, 0.0) / mass);
    if (omega <= 0) {
        return 0;
    }
    const double zeta = spring.damping / (2 * std::sqrt(std::max(spring.stiffness, 1e-9) * mass));
    // Example: omega 10 and zeta 0.5 give decay 5, so ln 1000 / 5 ≈ 1.38 s. A critical spring with
    // omega 10 settles in 0.923 s, where e^(−x)(1+x) reaches 0.001 at x ≈ 9.23.
    const double decay = std::min(zeta, 1.0) * omega;
    // e^(−decay·t) falls below 1/1000; the critical form's linear factor needs a little longer.
    return zeta < 1 ? std::log(1000.0) / decay : 9.23 / omega;
}

double MotionTrack::value(double now) const {
    // At or past the end the value is exactly `to`. This also covers a spring whose settling time
    // is 0.
    if (kind == Kind::still || now >= start + duration) {
        return to;
    }
    // A moment before `start` reads as the start.
    const double t = std::max(0.0, now - start);
    if (kind == Kind::spring) {
        return to + (from - to) * springRemaining(spring, t);
    }
    const double f = std::clamp(t / duration, 0.0, 1.0);
    double eased = f;
    switch (kind) {
        case Kind::easeIn:
            eased = f * f * f;
            break;
        case Kind::easeOut:
            eased = 1 - std::pow(1 - f, 3);
            break;
        case Kind::easeInOut:
            // Cubic in and out around the midpoint. Example: f 0.25 gives 0.0625, and f 0.75 gives
            // 0.9375.
            eased = f < 0.5 ? 4 * f * f * f : 1 - std::pow(-2 * f + 2, 3) / 2;
            break;
        default:
            break;
    }
    return from + (to - from) * eased;
}

}  // namespace vz
