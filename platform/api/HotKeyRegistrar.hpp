#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/api/Expected.hpp"

namespace vz {

// What a hot-key registration names besides the keys: a four-character signature of the program
// and a number of its choosing. A press hands both back.
struct HotKeyID {
    std::uint32_t signature = 0;
    std::uint32_t id = 0;

    bool operator==(const HotKeyID&) const = default;
};

// The system-wide hot-key service. Key codes and modifier masks are the home platform's values
// (Keys::Code, Keys::Modifier); a real backend translates them.
// Registrations and handler installation are made on the main thread; a handler may be called on
// whatever thread the service delivers presses on, so it must only hand the press on.
class HotKeyRegistrar {
  public:
    // A live registration; never 0.
    using Handle = std::uint64_t;
    using HandlerRef = std::uint64_t;

    // The service's status codes, with the home platform's values.
    static constexpr std::int32_t noError = 0;
    static constexpr std::int32_t paramError = -50;
    static constexpr std::int32_t eventNotHandledError = -9874;
    static constexpr std::int32_t hotKeyExistsError = -9878;
    static constexpr std::int32_t hotKeyInvalidError = -9879;

    // Called for every hot-key event. The id is none when the event's key could not be read.
    // Answers noError when it handled the event, eventNotHandledError to pass it on.
    using Handler = std::function<std::int32_t(const std::optional<HotKeyID>&)>;

    virtual ~HotKeyRegistrar() = default;

    // Installs a handler for hot-key presses, or answers the status that refused it. Handlers
    // are asked newest first until one handles the event.
    virtual Expected<HandlerRef, std::int32_t> installHandler(Handler handler) = 0;
    // Registers a key combination under an id, or answers the status that refused it.
    virtual Expected<Handle, std::int32_t> registerHotKey(std::uint32_t keyCode,
                                                          std::uint32_t modifiers, HotKeyID id) = 0;
    // Releases a registration, or answers the status that refused it.
    virtual Expected<void, std::int32_t> unregisterHotKey(Handle handle) = 0;
};

}  // namespace vz
