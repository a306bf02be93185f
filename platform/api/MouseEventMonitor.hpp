#pragma once

#include <cstdint>
#include <functional>

#include "platform/api/Screens.hpp"

namespace vz {

// Watches mouse buttons going down and up. A global monitor sees the presses that go to other
// programs' windows, wherever they are (never those on this program's own windows); a local
// monitor sees the presses on this program's own windows before they get them, and cannot change
// or swallow them. Monitors are added and removed on the main thread, and their handlers run on
// the main thread.
class MouseEventMonitor {
  public:
    enum class EventType : std::uint8_t {
        leftMouseDown,
        leftMouseUp,
        rightMouseDown,
        rightMouseUp,
        // Any other button (the middle button, side buttons); scroll wheels are not buttons here.
        otherMouseDown,
        otherMouseUp,
    };

    // A set of event types, one bit each (`maskOf`).
    using EventMask = std::uint32_t;
    static constexpr EventMask maskOf(EventType type) {
        return EventMask{1} << static_cast<unsigned>(type);
    }
    // Left, right and other mouse-down events.
    static constexpr EventMask anyMouseDown() {
        return maskOf(EventType::leftMouseDown) | maskOf(EventType::rightMouseDown) |
               maskOf(EventType::otherMouseDown);
    }

    // The window system's id of one of this program's windows; 0 for none.
    using WindowID = std::uint64_t;

    struct MouseEvent {
        EventType type = EventType::leftMouseDown;
        // Where the pointer was, in global screen coordinates (see Screens.hpp).
        ScreenPoint location;
        // The window the event goes to: one of this program's own windows for a local monitor,
        // always 0 for a global one.
        WindowID window = 0;

        bool operator==(const MouseEvent&) const = default;
    };

    using Handler = std::function<void(const MouseEvent&)>;
    using Token = std::uint64_t;

    virtual ~MouseEventMonitor() = default;

    // Calls the handler for each event of the mask that goes to another program, until the
    // monitor is removed. Never 0.
    virtual Token addGlobalMonitor(EventMask mask, Handler handler) = 0;
    // Calls the handler for each event of the mask that goes to one of this program's windows,
    // before the window gets it, until the monitor is removed. Never 0.
    virtual Token addLocalMonitor(EventMask mask, Handler handler) = 0;
    // Removes either kind; an unknown token is ignored. A handler removed while events are being
    // handed out is not called again.
    virtual void removeMonitor(Token token) = 0;
};

}  // namespace vz
