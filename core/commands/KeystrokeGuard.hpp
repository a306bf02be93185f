#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vz {

// The last check before keys are posted: there is a target other than this program, secure event
// input is off, and the target's focused element is not a secure text field. The notices say it
// in this desktop's words: secure input is another program holding the keyboard (a password
// prompt, a screen locker), a secure text field a password field.
struct KeystrokeGuard {
    static constexpr const char* secureSubrole = "AXSecureTextField";
    static constexpr const char* secureInputNotice =
        "Not sent: another program holds the keyboard.";
    static constexpr const char* secureFieldNotice = "Not sent: a password field has focus.";
    static constexpr const char* unreadableNotice =
        "Not sent: the app in front did not answer in time.";
    static constexpr const char* noTargetNotice = "Not sent: no app to send it to.";
    static constexpr const char* notFrontNotice = "Not sent: that app is no longer in front.";

    // The read of the subrole of the target's focused element.
    struct SubroleRead {
        enum Kind { value, timedOut, failed };
        Kind kind = value;
        // For `value`: none when the element has no subrole or nothing has focus.
        std::optional<std::string> subrole;

        static SubroleRead withValue(std::optional<std::string> subrole) {
            return SubroleRead{value, std::move(subrole)};
        }
        static SubroleRead timeout() { return SubroleRead{timedOut, std::nullopt}; }
        static SubroleRead failure() { return SubroleRead{failed, std::nullopt}; }
        bool operator==(const SubroleRead&) const = default;
    };

    struct Decision {
        enum Kind { blocked, send };
        Kind kind = send;
        std::string text;  // for `blocked`

        static Decision block(std::string text) { return Decision{blocked, std::move(text)}; }
        static Decision sending() { return Decision{send, {}}; }
        std::optional<std::string> notice() const {
            return kind == blocked ? std::optional<std::string>(text) : std::nullopt;
        }
        bool operator==(const Decision&) const = default;
    };

    // The subrole is read only when the target and secure input allow sending at all.
    static Decision decide(std::optional<std::int32_t> targetPID, std::int32_t ownPID,
                           bool secureInputEnabled, const std::function<SubroleRead()>& subrole);
};

}  // namespace vz
