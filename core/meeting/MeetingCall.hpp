#pragma once

#include <cstdint>

#include "core/meeting/CameraState.hpp"
#include "core/meeting/MeetingApp.hpp"
#include "core/meeting/MicState.hpp"

namespace vz {

// A call found in a meeting app or a browser tab.
struct MeetingCall {
    MeetingApp app = MeetingApp::zoom;
    // The process that holds the call: the meeting app, or the browser.
    std::int32_t pid = 0;
    MicState mic = MicState::unknown;
    CameraState camera = CameraState::unknown;
    // A leave control was found, so the leave button may be used.
    bool canLeave = false;
    // The call's controls were found. Calls read from menus always have them; a web meeting found
    // without any of its controls does not, and then only its state is shown.
    bool hasControls = true;

    // The same call with the microphone and camera unknown: shown while a probe of its process
    // did not answer in time and while a press is under way.
    MeetingCall checking() const {
        MeetingCall call = *this;
        call.mic = MicState::unknown;
        call.camera = CameraState::unknown;
        return call;
    }

    bool operator==(const MeetingCall&) const = default;
};

}  // namespace vz
