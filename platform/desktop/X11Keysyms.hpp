#pragma once

#include <cstdint>

namespace vz {

// The X key symbols that the key map and the modifier keys name (the X server's keysym values).
enum X11Keysym : std::uint32_t {
    xkBackSpace = 0xff08,
    xkTab = 0xff09,
    xkClear = 0xff0b,
    xkReturn = 0xff0d,
    xkEscape = 0xff1b,
    xkHome = 0xff50,
    xkLeft = 0xff51,
    xkUp = 0xff52,
    xkRight = 0xff53,
    xkDown = 0xff54,
    xkPrior = 0xff55,
    xkNext = 0xff56,
    xkEnd = 0xff57,
    xkInsert = 0xff63,
    xkNumLock = 0xff7f,
    xkKpEnter = 0xff8d,
    xkKpMultiply = 0xffaa,
    xkKpAdd = 0xffab,
    xkKpSeparator = 0xffac,
    xkKpSubtract = 0xffad,
    xkKpDecimal = 0xffae,
    xkKpDivide = 0xffaf,
    xkKp0 = 0xffb0,
    xkKpEqual = 0xffbd,
    xkF1 = 0xffbe,
    xkShiftL = 0xffe1,
    xkShiftR = 0xffe2,
    xkControlL = 0xffe3,
    xkControlR = 0xffe4,
    xkCapsLock = 0xffe5,
    xkMetaL = 0xffe7,
    xkMetaR = 0xffe8,
    xkAltL = 0xffe9,
    xkAltR = 0xffea,
    xkSuperL = 0xffeb,
    xkSuperR = 0xffec,
    xkHyperL = 0xffed,
    xkHyperR = 0xffee,
    xkDelete = 0xffff,
    xkAudioLowerVolume = 0x1008ff11,
    xkAudioMute = 0x1008ff12,
    xkAudioRaiseVolume = 0x1008ff13,
};

}  // namespace vz
