#pragma once

#include <cstdint>

namespace vz {

// Where a recorded run came from.
enum class UsageSource : std::uint8_t {
    search,
    pick,
    strip,
    pin,
};

}  // namespace vz
