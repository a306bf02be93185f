#pragma once

#include <cstdint>

#include "platform/api/Accessibility.hpp"

namespace vz {

// What came of performing the press action.
enum class AXPressOutcome : std::uint8_t {
    accepted,
    // The target did not answer within the messaging limit; the press may still take effect.
    unconfirmed,
    refused,
};

// success gives accepted, cannotComplete gives unconfirmed, every other code refused.
constexpr AXPressOutcome axPressOutcome(AXError code) {
    switch (code) {
        case AXError::success:
            return AXPressOutcome::accepted;
        case AXError::cannotComplete:
            return AXPressOutcome::unconfirmed;
        default:
            return AXPressOutcome::refused;
    }
}

}  // namespace vz
