#include "core/panel/HideTiming.hpp"

#include <algorithm>
#include <cmath>

namespace vz {

HideTiming::HideTiming(double leave, double idle)
    : leaveDelay(clampLeaveDelay(leave)), hotKeyIdle(clampHotKeyIdle(idle)) {}

double HideTiming::clamp(double value, double low, double high, double fallback) {
    if (!std::isfinite(value)) {
        return fallback;
    }
    return std::min(std::max(value, low), high);
}

double HideTiming::clampLeaveDelay(double value) {
    return clamp(value, leaveDelayMin, leaveDelayMax, defaultLeaveDelay);
}

double HideTiming::clampHotKeyIdle(double value) {
    return clamp(value, hotKeyIdleMin, hotKeyIdleMax, defaultHotKeyIdle);
}

}  // namespace vz
