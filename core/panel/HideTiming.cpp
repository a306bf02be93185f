/*
 * Makes the user's two hide delays fit their ranges and checks a command's titles for a trailing
 * ellipsis.
 */
#include "core/panel/HideTiming.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/base/Text.hpp"

namespace vz {

HideTiming::HideTiming(double leave, double idle)
    : leaveDelay(clampLeaveDelay(leave)), hotKeyIdle(clampHotKeyIdle(idle)) {}

double HideTiming::clamp(double value, double low, double high, double fallback) {
    // A non-finite value takes the fallback, because std::max and std::min would let NaN through.
    // For the leave delay, 2.0 becomes 1.5 and infinity becomes 0.6.
    if (!std::isfinite(value)) {
        return fallback;
    }
    return std::min(std::max(value, low), high);
}

double HideTiming::clampLeaveDelay(double value) {
    return clamp(value, leaveDelayRange, defaultLeaveDelay);
}

double HideTiming::clampHotKeyIdle(double value) {
    return clamp(value, hotKeyIdleRange, defaultHotKeyIdle);
}

bool HideTiming::closesAfterPress(const std::vector<std::string>& titles) {
    return std::any_of(titles.begin(), titles.end(), [](const std::string& title) {
        // Trimming first lets "Open… " match. Both the single ellipsis character and three dots
        // count, and an empty list gives false.
        const std::string trimmed = Text::trimmingWhitespace(title);
        const std::string_view view = trimmed;
        return view.ends_with("…") || view.ends_with("...");
    });
}

}  // namespace vz
