#pragma once

#include <limits>
#include <optional>

namespace vz {

// A rate limiter for leading- and trailing-edge throttling. It holds no timer: its owner keeps the
// newest pending value, runs the work, and starts the one trailing run that an `at` answer asks
// for. Times are seconds on the monotonic clock (`Clock::monotonic()`), so that setting the wall
// clock back never stalls the work.
struct Throttle {
    struct Decision {
        enum class Kind { at, now, alreadyScheduled };

        Kind kind = Kind::now;
        // For `at`: when to run.
        double time = 0;

        // Do not run now; run once at this time.
        static constexpr Decision at(double time) { return {Kind::at, time}; }
        static const Decision now;
        // A trailing run is pending: neither run nor schedule another.
        static const Decision alreadyScheduled;

        constexpr bool operator==(const Decision& other) const {
            return kind == other.kind && (kind != Kind::at || time == other.time);
        }
    };

    static constexpr double distantPast = -std::numeric_limits<double>::infinity();

    // The least time between two runs, in seconds.
    double interval = 0;
    // When the work last ran.
    double lastRun = distantPast;
    // The pending trailing run.
    std::optional<double> scheduled;

    explicit Throttle(double interval) : interval(interval) {}
    // `hertz` runs a second; 0.001 or less counts as 0.001.
    static Throttle hertz(double hertz);

    // Output-volume writes: thirty a second.
    static Throttle volumeWrites();
    // Now-playing scrub previews: every 0.1 s.
    static Throttle scrubPreview();
    // Context probes: every 0.25 s.
    static Throttle recheck();

    Decision request(double now);
    // Records the trailing run.
    void didRun(double now);
    // Drops the pending run; the next request runs at once.
    void reset();

    bool operator==(const Throttle&) const = default;
};

inline constexpr Throttle::Decision Throttle::Decision::now{Kind::now, 0};
inline constexpr Throttle::Decision Throttle::Decision::alreadyScheduled{Kind::alreadyScheduled, 0};

}  // namespace vz
