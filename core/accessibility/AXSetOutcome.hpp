#pragma once

#include <cstdint>

#include "platform/api/Accessibility.hpp"

namespace vz {

// What came of writing a Boolean attribute.
enum class AXSetOutcome : std::uint8_t {
    success,
    unsupported,
    failed,
};

// success gives success, attributeUnsupported gives unsupported, every other code failed.
constexpr AXSetOutcome axSetOutcome(AXError code) {
    switch (code) {
        case AXError::success:
            return AXSetOutcome::success;
        case AXError::attributeUnsupported:
            return AXSetOutcome::unsupported;
        default:
            return AXSetOutcome::failed;
    }
}

}  // namespace vz
