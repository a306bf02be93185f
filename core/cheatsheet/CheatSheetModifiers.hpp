#pragma once

#include <cstdint>

namespace vz {

// The modifier keys the cheat sheet's gesture looks at, as a set. Caps Lock, the keypad flag and
// the help flag have no member, so they never count as held.
struct CheatSheetModifiers {
    static constexpr int command = 1;
    static constexpr int shift = 2;
    static constexpr int option = 4;
    static constexpr int control = 8;
    static constexpr int function = 16;

    int rawValue = 0;

    constexpr CheatSheetModifiers() = default;
    constexpr explicit CheatSheetModifiers(int raw) : rawValue(raw) {}

    // The set of a keyboard event's flags (the home platform's bits); other flags are ignored.
    static CheatSheetModifiers fromEventFlags(std::uint64_t flags);

    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr bool contains(int member) const { return (rawValue & member) == member; }
    // Exactly Command, nothing else.
    constexpr bool isCommandAlone() const { return rawValue == command; }

    constexpr bool operator==(const CheatSheetModifiers&) const = default;
};

}  // namespace vz
