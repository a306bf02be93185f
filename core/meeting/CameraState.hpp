#pragma once

#include <cstdint>

namespace vz {

// The camera of a call: on, off, or not known (not read yet, or nothing tells it).
enum class CameraState : std::uint8_t { on, off, unknown };

}  // namespace vz
