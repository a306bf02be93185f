#pragma once

#include <cstdint>

namespace vz {

// The microphone of a call: live, muted, or not known (not read yet, or nothing tells it).
enum class MicState : std::uint8_t { live, muted, unknown };

}  // namespace vz
