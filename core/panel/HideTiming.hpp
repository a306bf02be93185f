#pragma once

#include <string>
#include <vector>

namespace vz {

// The two user-set hide delays, always within their ranges, with the hide rules' fixed constants.
struct HideTiming {
    // A closed range of seconds.
    struct Range {
        double lower;
        double upper;
        constexpr bool operator==(const Range&) const = default;
    };

    static constexpr double defaultLeaveDelay = 0.6;
    static constexpr double defaultHotKeyIdle = 4.0;
    static constexpr double leaveDelayMin = 0.3;
    static constexpr double leaveDelayMax = 1.5;
    static constexpr double hotKeyIdleMin = 2.0;
    static constexpr double hotKeyIdleMax = 10.0;
    static constexpr Range leaveDelayRange{leaveDelayMin, leaveDelayMax};
    static constexpr Range hotKeyIdleRange{hotKeyIdleMin, hotKeyIdleMax};
    // How far the keep zone reaches beyond the strip, in points.
    static constexpr double grace = 12.0;
    // How long the pointer must rest on the notch before the strip opens, in seconds.
    static constexpr double hoverOpenDelay = 0.3;

    // Seconds the pointer may stay outside the keep zone before a hover-opened strip hides.
    double leaveDelay = defaultLeaveDelay;
    // Seconds without use after which a strip opened by the hot key hides.
    double hotKeyIdle = defaultHotKeyIdle;

    constexpr HideTiming() = default;
    HideTiming(double leaveDelay, double hotKeyIdle);

    // Both defaults: a leave delay of 0.6 s and an idle time of 4 s.
    static constexpr HideTiming defaultTiming() { return {}; }

    // A value that is not finite gives the fallback; otherwise the value is brought into
    // [low, high].
    static double clamp(double value, double low, double high, double fallback);
    static double clamp(double value, Range range, double fallback) {
        return clamp(value, range.lower, range.upper, fallback);
    }
    static double clampLeaveDelay(double value);
    static double clampHotKeyIdle(double value);

    // Whether a pressed command opens a window, judged by the button's title and the titles of its
    // menu path: true as soon as one of them, trimmed of spaces and tabs, ends in "…" or "...".
    static bool closesAfterPress(const std::vector<std::string>& titles);

    bool operator==(const HideTiming&) const = default;
};

}  // namespace vz
