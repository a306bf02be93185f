#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vz {

// How a keystroke in the home platform's values becomes keys on the X server: the key code names
// a key symbol (the key at that place on a US keyboard), the current keyboard mapping gives the X
// key that types it, and the event flags name modifier keys (Command → Control, Option → Alt,
// Control → Super, Shift → Shift). Pure: the mapping and the keys held down are handed in.
class X11KeyMap {
  public:
    enum class Modifier : std::uint8_t { shift, control, alt, super };

    // The keyboard mapping as the X server reports it: `perKeycode` symbols for each key code
    // from `minKeycode` on (the first column unshifted, the second shifted).
    struct Mapping {
        std::uint8_t minKeycode = 8;
        std::uint8_t perKeycode = 0;
        std::vector<std::uint32_t> keysyms;

        // The symbol in a column of a key code; 0 when there is none.
        std::uint32_t at(std::uint8_t keycode, std::uint8_t column) const;
    };

    // The X key codes held down, one bit each (as the server's keymap query answers).
    using KeysDown = std::array<std::uint8_t, 32>;

    // What to do to post a key: release the modifier keys held down that the keystroke does not
    // want, press the ones it wants that are not down yet, press the key (key-down); then
    // release the key and the modifiers pressed, in reverse order (key-up).
    struct Plan {
        std::vector<std::uint8_t> release;
        std::vector<std::uint8_t> press;
        std::uint8_t key = 0;

        bool operator==(const Plan&) const = default;
    };

    // The key symbol of a home-platform key code; none for keys without one here.
    static std::optional<std::uint32_t> keysym(std::uint16_t keyCode);
    // The home key code of a key symbol, the reverse of `keysym`; none for symbols no home key
    // types, and for the modifier keys and Caps Lock.
    static std::optional<std::uint16_t> keyCode(std::uint32_t keysym);
    // The home key code of a pressed X key: that of the symbol its unshifted level types, else
    // that of its shifted level (the keypad's digits); none for modifier keys and keys no home key
    // stands for.
    static std::optional<std::uint16_t> keyCode(const Mapping& mapping, std::uint8_t keycode);
    // The modifiers the event flags (Keys::EventFlag) ask for, in the order they are pressed.
    static std::vector<Modifier> modifiers(std::uint64_t flags);
    // The modifier a key symbol belongs to; none for other keys.
    static std::optional<Modifier> modifierOf(std::uint32_t keysym);

    struct Key {
        std::uint8_t keycode = 0;
        // The symbol is on the key's shifted level only.
        bool shifted = false;
        bool operator==(const Key&) const = default;
    };
    // The X key that types the symbol, unshifted if any key does; none when no key does.
    static std::optional<Key> find(const Mapping& mapping, std::uint32_t keysym);

    // Whether a key that types the key code's symbol is down, or a modifier key of one of the
    // modifiers the event flags name (either side's).
    static bool held(const Mapping& mapping, const KeysDown& down, std::uint16_t keyCode,
                     std::uint64_t flags);

    // The plan for a keystroke; none when the key or one of its modifiers has no X key.
    static std::optional<Plan> plan(const Mapping& mapping, const KeysDown& down,
                                    std::uint16_t keyCode, std::uint64_t flags);
};

}  // namespace vz
