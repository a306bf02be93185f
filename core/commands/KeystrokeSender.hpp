#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/commands/Keystroke.hpp"
#include "core/configuration/HotKey.hpp"
#include "platform/api/FocusedElement.hpp"
#include "platform/api/KeyEventPoster.hpp"
#include "platform/api/SecureInput.hpp"

namespace vz {

// Posts a keystroke into another process as one key-down and one key-up event, after the last
// guard check. Blocking (a focused-element read of up to 0.25 s per attribute, 8 ms between the
// two events): call it off the main thread. Usable from any thread.
class KeystrokeSender {
  public:
    struct Result {
        enum Kind { blocked, failed, sent };
        Kind kind = sent;
        std::string text;  // for `blocked` and `failed`

        static Result block(std::string text) { return {blocked, std::move(text)}; }
        static Result failure(std::string text) { return {failed, std::move(text)}; }
        static Result success() { return {sent, {}}; }
        bool operator==(const Result&) const = default;
    };

    static constexpr const char* couldNotMakeText = "The keystroke could not be made.";
    static constexpr const char* stillHeldText = "Not sent: its shortcut was still held down.";
    // How long the keys of the shortcut that ran the keystroke may still be held, in seconds,
    // and how often the sender looks again meanwhile.
    static constexpr double letGoLimit = 2.0;
    static constexpr double letGoStep = 0.01;
    // The focused-element read's time limit, in seconds.
    static constexpr float subroleTimeout = 0.25f;
    // Between the key-down and the key-up, in seconds.
    static constexpr double keyUpDelay = 0.008;

    using Pause = std::function<void(double seconds)>;

    // `pause` waits between the two events (a real sleep unless a test hands in another).
    KeystrokeSender(std::shared_ptr<KeyEventPoster> poster, std::shared_ptr<FocusedElement> focused,
                    std::shared_ptr<SecureInput> secureInput, std::int32_t ownPID,
                    Pause pause = {});

    // `targetInFront`: whether the target was the front app when the caller decided to send.
    // `shortcut`: the hot key that may have run the keystroke. Its keys may still be held when
    // the keystroke is due, and the app would take them with it (Ctrl+Alt+Shift+H for a Shift+H,
    // or a repeat of a key still down): nothing is sent until they are let go, and after
    // `letGoLimit` the keystroke is refused.
    Result sendKeystroke(const Keystroke& keystroke, std::optional<std::int32_t> target,
                         bool targetInFront, const std::optional<HotKey>& shortcut = std::nullopt);

    // Told on the sending thread when the keys of the shortcut are found still held, before the
    // sender waits for them to be let go (the program's test mode says so).
    std::function<void()> onHeldShortcut;

  private:
    std::shared_ptr<KeyEventPoster> poster_;
    std::shared_ptr<FocusedElement> focused_;
    std::shared_ptr<SecureInput> secureInput_;
    std::int32_t ownPID_;
    Pause pause_;
};

}  // namespace vz
