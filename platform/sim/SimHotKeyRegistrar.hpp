#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/api/HotKeyRegistrar.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

// The hot-key service in memory. A combination is refused when another app is said to hold it
// (`take`) or when this registrar already holds it; combinations are compared on the key code
// and the four modifier bits (Keys::Modifier::all), as presses are. Tests press a registered
// combination with `press`, which calls the installed handlers as the system would (on the caller's
// thread).
class SimHotKeyRegistrar final : public HotKeyRegistrar {
  public:
    static constexpr std::uint32_t modifierKeys = Keys::Modifier::all;

    struct Entry {
        Handle handle = 0;
        std::uint32_t keyCode = 0;
        std::uint32_t modifiers = 0;
        HotKeyID id;
        bool operator==(const Entry&) const = default;
    };

    Expected<HandlerRef, std::int32_t> installHandler(Handler handler) override;
    Expected<Handle, std::int32_t> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                                  HotKeyID id) override;
    Expected<void, std::int32_t> unregisterHotKey(Handle handle) override;

    // Another app holds the combination: registering it is refused with hotKeyExistsError.
    void take(std::uint32_t keyCode, std::uint32_t modifiers);
    void giveBack(std::uint32_t keyCode, std::uint32_t modifiers);
    // Refuses every handler installation (with paramError) while set.
    void setRefusesHandlers(bool refuse);

    // Presses a combination: when it is registered here, the handlers get its id and the answer
    // is true; otherwise nothing happens and the answer is false.
    bool press(std::uint32_t keyCode, std::uint32_t modifiers);
    // Delivers a raw hot-key event to the handlers, newest first, until one handles it; answers
    // the last status (eventNotHandledError when there is no handler).
    std::int32_t deliver(const std::optional<HotKeyID>& id);

    // The live registrations in the order they were made.
    std::vector<Entry> registrations() const;
    bool isRegistered(std::uint32_t keyCode, std::uint32_t modifiers) const;
    // The live registration under an id of the given signature, if any.
    std::optional<Entry> registration(std::uint32_t signature, std::uint32_t id) const;
    std::size_t handlerCount() const;
    // Calls made so far, refused ones included.
    int registerCalls() const;
    int unregisterCalls() const;

  private:
    static std::pair<std::uint32_t, std::uint32_t> keys(std::uint32_t keyCode,
                                                        std::uint32_t modifiers) {
        return {keyCode, modifiers & modifierKeys};
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::set<std::pair<std::uint32_t, std::uint32_t>> taken_;
    std::vector<std::pair<HandlerRef, Handler>> handlers_;
    bool refusesHandlers_ = false;
    Handle nextHandle_ = 1;
    HandlerRef nextHandler_ = 1;
    int registerCalls_ = 0;
    int unregisterCalls_ = 0;
};

}  // namespace vz
