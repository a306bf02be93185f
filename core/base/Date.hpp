#pragma once

#include <compare>

namespace vz {

// A point in wall-clock time: seconds since 1970-01-01 00:00:00 UTC. Wall time can jump (the user
// sets the clock); durations that must not stall when it does are measured on the monotonic clock.
struct Date {
    double secondsSince1970 = 0;

    static constexpr Date fromSeconds(double s) { return Date{s}; }

    constexpr Date operator+(double seconds) const { return Date{secondsSince1970 + seconds}; }
    constexpr Date operator-(double seconds) const { return Date{secondsSince1970 - seconds}; }
    constexpr double operator-(Date other) const {
        return secondsSince1970 - other.secondsSince1970;
    }
    constexpr auto operator<=>(const Date&) const = default;
};

}  // namespace vz
