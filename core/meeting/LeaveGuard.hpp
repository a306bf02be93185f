#pragma once

#include <optional>

namespace vz {

// The two-press confirmation that keeps a stray click from leaving a call: the first press arms
// the guard for two seconds, a second press within them confirms. Times are monotonic seconds.
struct LeaveGuard {
    static constexpr double window = 2.0;

    // When the armed state ends; none when not armed.
    std::optional<double> armedUntil{};

    bool isArmed(double now) const { return armedUntil && now < *armedUntil; }
    // True when this press confirms leaving (and disarms); otherwise arms the guard anew.
    bool press(double now) {
        if (isArmed(now)) {
            armedUntil.reset();
            return true;
        }
        armedUntil = now + window;
        return false;
    }
    void disarm() { armedUntil.reset(); }

    bool operator==(const LeaveGuard&) const = default;
};

}  // namespace vz
