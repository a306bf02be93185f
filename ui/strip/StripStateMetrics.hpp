#pragma once

namespace vz {

// The strip's message texts: how wide they are laid out, and the permission message.
struct StripStateMetrics {
    StripStateMetrics() = delete;

    static constexpr double textWidth = 380;
    static constexpr const char* permissionText =
        "Turn on accessibility support to show app commands.";
};

}  // namespace vz
