#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>

#include "core/configuration/HotKey.hpp"

namespace vz {

// The keys of the strip's keyboard edit mode: the arrows select, Option with an arrow moves the
// selected button, Delete and Forward Delete remove it, Command-Z undoes, and Return, keypad
// Enter or Escape leave the mode. While the mode is on they are held as system-wide hot keys.
class StripEditKey {
  public:
    enum Value {
        left,
        right,
        moveLeft,
        moveRight,
        deleteKey,
        forwardDelete,
        undo,
        done,
        enter,
        escape
    };

    // What a key does in the mode.
    struct Command {
        enum Kind { select, move, remove, undo, done };
        Kind kind;
        int step = 0;  // for select and move

        static Command selectBy(int step) { return Command{select, step}; }
        static Command moveBy(int step) { return Command{move, step}; }
        bool operator==(const Command&) const = default;
    };

    constexpr StripEditKey(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<StripEditKey, 10> allCases() {
        return {left,          right, moveLeft, moveRight, deleteKey,
                forwardDelete, undo,  done,     enter,     escape};
    }
    // The key's position in allCases.
    constexpr std::size_t index() const { return static_cast<std::size_t>(value_); }

    std::uint32_t keyCode() const;
    std::uint32_t modifiers() const;
    // The key code, the modifiers and the label shown for the key.
    HotKey hotKey() const;
    Command command() const;

    // Every key while the mode is on, the strip shows, hot keys are not suspended, the strip's
    // keys are not paused and the search panel is closed; no key otherwise.
    static std::set<StripEditKey> wanted(bool editing, bool visible, bool suspended, bool paused,
                                         bool searchOpen);

  private:
    Value value_;
};

}  // namespace vz

template <>
struct std::hash<vz::StripEditKey> {
    std::size_t operator()(vz::StripEditKey key) const noexcept { return key.index(); }
};
