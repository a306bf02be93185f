/*
 * Maps a microphone state, a camera state or the leave guard to the face its button shows, and an
 * unknown state yields a disabled, neutral "checking" face.
 */
#include "core/meeting/MeetingButtonFace.hpp"

namespace vz {

namespace {

constexpr const char* checking = "Checking\u2026";

}  // namespace

MeetingButtonFace MeetingButtonFace::mic(MicState state) {
    switch (state) {
        case MicState::live:
            return {"Mic on", "Mute", "mic.fill", Tint::green, true};
        case MicState::muted:
            return {"Mic off", "Unmute", "mic.slash.fill", Tint::red, true};
        case MicState::unknown:
            // Unknown breaks to the disabled face below, which also answers any value the switch
            // does not list.
            break;
    }
    return {checking, "Mic", "mic", Tint::neutral, false};
}

MeetingButtonFace MeetingButtonFace::camera(CameraState state) {
    switch (state) {
        case CameraState::on:
            return {"Video on", "Stop Video", "video.fill", Tint::green, true};
        case CameraState::off:
            return {"Video off", "Start Video", "video.slash.fill", Tint::red, true};
        case CameraState::unknown:
            break;
    }
    return {checking, "Camera", "video", Tint::neutral, false};
}

MeetingButtonFace MeetingButtonFace::leave(bool canLeave, bool armed) {
    if (armed) {
        // Arming wins over canLeave, so the confirm face stays enabled even when no leave control
        // was found.
        return {"Leave call?", "Confirm", "phone.down.fill", Tint::red, true};
    }
    return {"Call", "Leave", "phone.down.fill", Tint::neutral, canLeave};
}

}  // namespace vz
