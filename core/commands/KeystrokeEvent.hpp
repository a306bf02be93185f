#pragma once

#include <cstdint>

namespace vz {

// What a posted keyboard event is built from: the virtual key code and the event's flag bits.
struct KeystrokeEvent {
    std::uint16_t keyCode = 0;
    std::uint64_t flags = 0;

    bool operator==(const KeystrokeEvent&) const = default;
};

}  // namespace vz
