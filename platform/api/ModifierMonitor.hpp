#pragma once

#include <cstdint>
#include <functional>

namespace vz {

// The modifier keys held on the keyboard, watched system-wide whichever program has the focus,
// and the times of the user's other input. It never tells or keeps which key was typed: a key
// press reaches a monitor only as "a key went down" with its time and the modifiers held. Times
// are seconds on the monitor's own monotonic clock (`now()`; the system's uptime on a real
// desktop), the clock of the events' timestamps.
//
// Monitors are added and removed on the main thread, and their handlers run on the main thread.
// The reads of the current state may be made on the main thread at any time.
class ModifierMonitor {
  public:
    struct Event {
        enum class Kind : std::uint8_t {
            // A modifier key went down or up.
            flagsChanged,
            // Another key went down.
            keyDown,
            // A mouse button went down.
            mouseDown,
            // A scroll wheel turned.
            scrollWheel,
        };
        Kind kind = Kind::flagsChanged;
        // The modifiers held after the event, as keyboard event flags (Keys::EventFlag: command,
        // shift, option, control, function).
        std::uint64_t flags = 0;
        double time = 0;

        bool operator==(const Event&) const = default;
    };

    // Mouse buttons, one bit each, as `pressedMouseButtons` answers them.
    struct MouseButton {
        static constexpr std::uint32_t left = 1;
        static constexpr std::uint32_t right = 2;
        static constexpr std::uint32_t other = 4;
    };

    using Handler = std::function<void(const Event&)>;
    using Token = std::uint64_t;

    virtual ~ModifierMonitor() = default;

    // Calls the handler for every event, in order, until the monitor is removed. Never 0.
    virtual Token addMonitor(Handler handler) = 0;
    // An unknown token is ignored; a handler removed while events are handed out is not called
    // again.
    virtual void removeMonitor(Token token) = 0;

    // Seconds on the clock of the events' times.
    virtual double now() const = 0;
    // The modifiers held now (keyboard event flags).
    virtual std::uint64_t modifierFlags() const = 0;
    // The mouse buttons held now.
    virtual std::uint32_t pressedMouseButtons() const = 0;
    // Seconds since the latest key press, scroll or mouse-button press that a monitor saw;
    // infinity when none was seen.
    virtual double secondsSinceOtherInput() const = 0;
};

}  // namespace vz
