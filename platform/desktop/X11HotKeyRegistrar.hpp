#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/api/HotKeyRegistrar.hpp"
#include "platform/desktop/X11KeyMap.hpp"
#include "platform/desktop/X11Modifiers.hpp"

namespace vz {

class X11Display;
class X11EventThread;

// Global hot keys as key grabs on the X server's root window. A combination becomes the X key
// that types its key's symbol on the current keyboard mapping (on any level: the key, not the
// character, is grabbed) with the modifiers mapped as everywhere (Command → Control, Option →
// Alt, Control → Super, Shift → Shift), grabbed once for each combination of Caps Lock and Num
// Lock so that it works whatever the locks. A grab that another client holds is refused with
// hotKeyExistsError, as is a combination registered here already; a key or modifier the mapping
// lacks, or a lost connection, with paramError. When the keyboard mapping changes, every
// registration is grabbed again on the new one (one that is then refused stays registered and
// silent until the next change).
//
// The registrar needs a connection of its own: the grabbed keys' events arrive on it, and a thread
// of its own waits for them and calls the handlers there (a held key's repeats are dropped).
class X11HotKeyRegistrar final : public HotKeyRegistrar {
  public:
    // One grab, locks aside.
    struct Grab {
        std::uint8_t keycode = 0;
        std::uint16_t modifiers = 0;

        bool operator==(const Grab&) const = default;
    };

    // The grab for a home key code and modifier mask on these mappings; none when no X key types
    // the key's symbol or a modifier has no bit.
    static std::optional<Grab> grabFor(const X11KeyMap::Mapping& mapping,
                                       const X11Modifiers& modifiers, std::uint32_t keyCode,
                                       std::uint32_t modifierMask);

    explicit X11HotKeyRegistrar(std::shared_ptr<X11Display> connection);
    ~X11HotKeyRegistrar() override;
    X11HotKeyRegistrar(const X11HotKeyRegistrar&) = delete;
    X11HotKeyRegistrar& operator=(const X11HotKeyRegistrar&) = delete;

    Expected<HandlerRef, std::int32_t> installHandler(Handler handler) override;
    Expected<Handle, std::int32_t> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                                  HotKeyID id) override;
    Expected<void, std::int32_t> unregisterHotKey(Handle handle) override;

  private:
    struct State;

    std::shared_ptr<State> state_;
    std::unique_ptr<X11EventThread> events_;
};

}  // namespace vz
