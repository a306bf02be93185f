#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vz {

// The key-down events this program receives, seen before its windows get them, and the notice
// of a window losing keyboard focus. Main thread only; handlers run on the main thread.
class LocalKeyMonitor {
  public:
    using WindowID = std::uint64_t;
    using Token = std::uint64_t;
    // Observes every window of the program losing focus.
    static constexpr WindowID anyWindow = 0;

    struct KeyDown {
        std::uint16_t keyCode = 0;
        // Keyboard event flags (the home platform's bits).
        std::uint64_t flags = 0;
        // What the key types without modifiers; none when it types nothing.
        std::optional<std::string> charactersIgnoringModifiers;
        // The window the event is for; 0 for none.
        WindowID window = 0;
    };
    // Answers true to swallow the event.
    using Handler = std::function<bool(const KeyDown&)>;

    virtual ~LocalKeyMonitor() = default;

    virtual Token addKeyDownMonitor(Handler handler) = 0;
    virtual void removeMonitor(Token token) = 0;
    // Calls `handler` each time `window` (or, with `anyWindow`, any window) loses focus.
    virtual Token observeResignKey(WindowID window, std::function<void()> handler) = 0;
    virtual void removeObserver(Token token) = 0;
};

}  // namespace vz
