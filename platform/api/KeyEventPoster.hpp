#pragma once

#include <cstdint>

namespace vz {

// Keyboard events posted into another process, or into the system-wide event tap so that the
// app in front receives them as if typed. Key codes and event flags are the home platform's.
// Callable from any thread.
class KeyEventPoster {
  public:
    enum class Route { process, eventTap };

    virtual ~KeyEventPoster() = default;

    // Whether a key-down and a key-up event for the key can be made (from a private event
    // source); when not, nothing may be posted.
    virtual bool canMakeEvents(std::uint16_t keyCode) = 0;
    // Posts one event; `pid` names the process for Route::process.
    virtual void post(Route route, std::int32_t pid, std::uint16_t keyCode, std::uint64_t flags,
                      bool keyDown) = 0;
    // Whether Route::process reaches a process while another application is in front. Where it
    // does not, keys reach only the application in front, and events for a process that is not
    // in front are dropped.
    virtual bool postsToBackgroundProcesses() const { return true; }
    // Whether the user holds down the key, or a modifier key the event flags name, now. Where
    // that cannot be known, nothing is held.
    virtual bool isHeld(std::uint16_t /*keyCode*/, std::uint64_t /*flags*/) const { return false; }
};

}  // namespace vz
