#pragma once

#include <cstdint>
#include <string>

#include "core/meeting/CameraState.hpp"
#include "core/meeting/MicState.hpp"

namespace vz {

// The face of one button of the meeting cluster: a short state line, the button's verb, its
// symbol, tint and whether it can be pressed.
struct MeetingButtonFace {
    enum class Tint : std::uint8_t { red, green, neutral };

    std::string state;
    std::string action;
    std::string systemImage;
    Tint tint = Tint::neutral;
    bool enabled = false;

    static MeetingButtonFace mic(MicState state);
    static MeetingButtonFace camera(CameraState state);
    // Enabled when the call can be left or the guard is armed.
    static MeetingButtonFace leave(bool canLeave, bool armed);

    bool operator==(const MeetingButtonFace&) const = default;
};

}  // namespace vz
