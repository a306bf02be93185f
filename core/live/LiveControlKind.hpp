#pragma once

#include <cstdint>

namespace vz {

// The live controls the strip can offer, in display order.
enum class LiveControlKind : std::uint8_t {
    nowPlaying,
    volume,
    zoom,
};

}  // namespace vz
