#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// Which process a strip press sends keys to: the app the strip was opened over, unless this
// program is in front.
struct KeystrokeTarget {
    static constexpr const char* vuviduzoFrontNotice = "Bring the target app to the front first.";

    struct Resolution {
        enum Kind { send, blocked };
        Kind kind = send;
        std::int32_t pid = 0;  // for `send`
        std::string text;      // for `blocked`

        static Resolution sendTo(std::int32_t pid) { return Resolution{send, pid, {}}; }
        static Resolution block(std::string text) {
            return Resolution{blocked, 0, std::move(text)};
        }
        bool operator==(const Resolution&) const = default;
    };

    static Resolution resolve(std::optional<std::int32_t> captured,
                              std::optional<std::int32_t> frontPID, std::int32_t ownPID);
};

}  // namespace vz
