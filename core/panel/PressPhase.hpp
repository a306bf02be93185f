#pragma once

#include <optional>

namespace vz {

// What a strip key shows of its latest press.
enum class PressPhase { idle, pressed, success, failure };

// Seconds a phase is held before it returns to idle: 0.25 for success, 0.3 for failure, none for
// the others.
constexpr std::optional<double> holdDuration(PressPhase phase) {
    switch (phase) {
        case PressPhase::success:
            return 0.25;
        case PressPhase::failure:
            return 0.3;
        case PressPhase::idle:
        case PressPhase::pressed:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace vz
