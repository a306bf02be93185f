#include "platform/desktop/X11KeyMap.hpp"

#include <algorithm>
#include <unordered_map>

namespace vz {

namespace {

// X key symbols used here.
enum : std::uint32_t {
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

const std::unordered_map<std::uint16_t, std::uint32_t>& table() {
    static const std::unordered_map<std::uint16_t, std::uint32_t> keys = [] {
        // The printable keys of the US layout by their home key codes.
        std::unordered_map<std::uint16_t, std::uint32_t> map = {
            {0, 'a'},   {1, 's'},  {2, 'd'},  {3, 'f'},   {4, 'h'},  {5, 'g'},  {6, 'z'},
            {7, 'x'},   {8, 'c'},  {9, 'v'},  {10, 0xa7}, {11, 'b'}, {12, 'q'}, {13, 'w'},
            {14, 'e'},  {15, 'r'}, {16, 'y'}, {17, 't'},  {18, '1'}, {19, '2'}, {20, '3'},
            {21, '4'},  {22, '6'}, {23, '5'}, {24, '='},  {25, '9'}, {26, '7'}, {27, '-'},
            {28, '8'},  {29, '0'}, {30, ']'}, {31, 'o'},  {32, 'u'}, {33, '['}, {34, 'i'},
            {35, 'p'},  {37, 'l'}, {38, 'j'}, {39, '\''}, {40, 'k'}, {41, ';'}, {42, '\\'},
            {43, ','},  {44, '/'}, {45, 'n'}, {46, 'm'},  {47, '.'}, {49, ' '}, {50, '`'},
            {93, 0xa5}, {94, '_'},
        };
        const std::pair<std::uint16_t, std::uint32_t> named[] = {
            {36, xkReturn},
            {48, xkTab},
            {51, xkBackSpace},
            {53, xkEscape},
            {54, xkControlR},  // right Command
            {55, xkControlL},  // Command
            {56, xkShiftL},
            {57, xkCapsLock},
            {58, xkAltL},    // Option
            {59, xkSuperL},  // Control
            {60, xkShiftR},
            {61, xkAltR},
            {62, xkSuperR},
            {65, xkKpDecimal},
            {67, xkKpMultiply},
            {69, xkKpAdd},
            {71, xkClear},
            {72, xkAudioRaiseVolume},
            {73, xkAudioLowerVolume},
            {74, xkAudioMute},
            {75, xkKpDivide},
            {76, xkKpEnter},
            {78, xkKpSubtract},
            {81, xkKpEqual},
            {95, xkKpSeparator},
            {114, xkInsert},  // Help, where PC keyboards have Insert
            {115, xkHome},
            {116, xkPrior},
            {117, xkDelete},
            {119, xkEnd},
            {121, xkNext},
            {123, xkLeft},
            {124, xkRight},
            {125, xkDown},
            {126, xkUp},
        };
        for (const auto& [code, sym] : named) {
            map.emplace(code, sym);
        }
        // The keypad's digits.
        const std::uint16_t keypad[] = {82, 83, 84, 85, 86, 87, 88, 89, 91, 92};
        for (std::uint32_t digit = 0; digit < 10; ++digit) {
            map.emplace(keypad[digit], xkKp0 + digit);
        }
        // F1 to F20.
        const std::uint16_t function[] = {122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                          103, 111, 105, 107, 113, 106, 64, 79,  80,  90};
        for (std::uint32_t n = 0; n < 20; ++n) {
            map.emplace(function[n], xkF1 + n);
        }
        return map;
    }();
    return keys;
}

std::uint32_t keysymOf(X11KeyMap::Modifier modifier) {
    switch (modifier) {
        case X11KeyMap::Modifier::shift:
            return xkShiftL;
        case X11KeyMap::Modifier::control:
            return xkControlL;
        case X11KeyMap::Modifier::alt:
            return xkAltL;
        case X11KeyMap::Modifier::super:
            return xkSuperL;
    }
    return 0;
}

// The right-hand key stands in when the mapping has no left-hand one.
std::uint32_t otherKeysymOf(X11KeyMap::Modifier modifier) {
    switch (modifier) {
        case X11KeyMap::Modifier::shift:
            return xkShiftR;
        case X11KeyMap::Modifier::control:
            return xkControlR;
        case X11KeyMap::Modifier::alt:
            return xkAltR;
        case X11KeyMap::Modifier::super:
            return xkSuperR;
    }
    return 0;
}

bool isDown(const X11KeyMap::KeysDown& down, unsigned keycode) {
    return keycode < 256 && ((down[keycode / 8] >> (keycode % 8)) & 1U);
}

}  // namespace

std::uint32_t X11KeyMap::Mapping::at(std::uint8_t keycode, std::uint8_t column) const {
    if (keycode < minKeycode || column >= perKeycode) {
        return 0;
    }
    const std::size_t index = static_cast<std::size_t>(keycode - minKeycode) * perKeycode + column;
    return index < keysyms.size() ? keysyms[index] : 0;
}

std::optional<std::uint32_t> X11KeyMap::keysym(std::uint16_t keyCode) {
    auto found = table().find(keyCode);
    if (found == table().end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<X11KeyMap::Modifier> X11KeyMap::modifiers(std::uint64_t flags) {
    std::vector<Modifier> out;
    if (flags & commandFlag) {
        out.push_back(Modifier::control);
    }
    if (flags & optionFlag) {
        out.push_back(Modifier::alt);
    }
    if (flags & controlFlag) {
        out.push_back(Modifier::super);
    }
    if (flags & shiftFlag) {
        out.push_back(Modifier::shift);
    }
    return out;
}

std::optional<X11KeyMap::Modifier> X11KeyMap::modifierOf(std::uint32_t keysym) {
    switch (keysym) {
        case xkShiftL:
        case xkShiftR:
            return Modifier::shift;
        case xkControlL:
        case xkControlR:
            return Modifier::control;
        case xkAltL:
        case xkAltR:
        case xkMetaL:
        case xkMetaR:
            return Modifier::alt;
        case xkSuperL:
        case xkSuperR:
        case xkHyperL:
        case xkHyperR:
            return Modifier::super;
        default:
            return std::nullopt;
    }
}

std::optional<X11KeyMap::Key> X11KeyMap::find(const Mapping& mapping, std::uint32_t keysym) {
    if (keysym == 0) {
        return std::nullopt;
    }
    for (std::uint8_t column = 0; column < std::min<std::uint8_t>(mapping.perKeycode, 2);
         ++column) {
        for (unsigned keycode = mapping.minKeycode; keycode <= 255; ++keycode) {
            if (mapping.at(static_cast<std::uint8_t>(keycode), column) == keysym) {
                return Key{static_cast<std::uint8_t>(keycode), column == 1};
            }
        }
    }
    return std::nullopt;
}

std::optional<X11KeyMap::Plan> X11KeyMap::plan(const Mapping& mapping, const KeysDown& down,
                                               std::uint16_t keyCode, std::uint64_t flags) {
    const auto sym = keysym(keyCode);
    if (!sym) {
        return std::nullopt;
    }
    const auto key = find(mapping, *sym);
    if (!key) {
        return std::nullopt;
    }
    std::vector<Modifier> wanted = modifiers(flags);
    if (key->shifted && std::find(wanted.begin(), wanted.end(), Modifier::shift) == wanted.end()) {
        wanted.push_back(Modifier::shift);
    }
    auto isWanted = [&](Modifier m) {
        return std::find(wanted.begin(), wanted.end(), m) != wanted.end();
    };

    Plan plan;
    plan.key = key->keycode;
    std::vector<Modifier> held;
    for (unsigned keycode = mapping.minKeycode; keycode <= 255; ++keycode) {
        if (!isDown(down, keycode)) {
            continue;
        }
        const auto modifier = modifierOf(mapping.at(static_cast<std::uint8_t>(keycode), 0));
        if (!modifier) {
            continue;
        }
        if (isWanted(*modifier)) {
            held.push_back(*modifier);
        } else {
            plan.release.push_back(static_cast<std::uint8_t>(keycode));
        }
    }
    for (Modifier modifier : wanted) {
        if (std::find(held.begin(), held.end(), modifier) != held.end()) {
            continue;
        }
        auto found = find(mapping, keysymOf(modifier));
        if (!found || found->shifted) {
            found = find(mapping, otherKeysymOf(modifier));
        }
        if (!found || found->shifted) {
            return std::nullopt;
        }
        plan.press.push_back(found->keycode);
    }
    return plan;
}

}  // namespace vz
