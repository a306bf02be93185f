#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/desktop/X11KeyMap.hpp"

namespace vz {

// Which of the X server's eight modifier bits stand for what. Shift, Lock (Caps Lock) and
// Control have bits of their own; Alt, Super and Num Lock sit on whichever of Mod1 to Mod5 the
// modifier mapping puts their keys on. Pure: the mappings are handed in.
struct X11Modifiers {
    static constexpr std::uint16_t shiftMask = 0x01;
    static constexpr std::uint16_t lockMask = 0x02;
    static constexpr std::uint16_t controlMask = 0x04;
    // The eight modifier bits; a key event's state has the pointer buttons above them.
    static constexpr std::uint16_t allMask = 0xff;

    // 0 when no modifier holds the key.
    std::uint16_t alt = 0;
    std::uint16_t super = 0;
    std::uint16_t numLock = 0;

    // The keys of each modifier (Shift, Lock, Control, Mod1 … Mod5), as the server's modifier
    // mapping lists them.
    using ModifierKeys = std::array<std::vector<std::uint8_t>, 8>;

    // Alt is the modifier that holds an Alt key (else one that holds a Meta key), Super the one
    // that holds a Super key (else one that holds a Hyper key), Num Lock the one that holds the
    // Num Lock key.
    static X11Modifiers read(const X11KeyMap::Mapping& mapping, const ModifierKeys& keys);

    // The X modifiers of a home modifier mask (Keys::Modifier: Command → Control, Option → Alt,
    // Control → Super, Shift → Shift; other bits are ignored); none when it needs Alt or Super and
    // no modifier holds it.
    std::optional<std::uint16_t> of(std::uint32_t modifiers) const;
    // The modifiers with each combination of Caps Lock and Num Lock added, the plain ones first
    // (two combinations when no modifier holds Num Lock), so that a grab works whatever the locks.
    std::vector<std::uint16_t> withLocks(std::uint16_t modifiers) const;
    // A key event's modifiers without the locks and the pointer buttons.
    std::uint16_t withoutLocks(std::uint16_t state) const;

    bool operator==(const X11Modifiers&) const = default;
};

}  // namespace vz
