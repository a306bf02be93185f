#include "platform/desktop/X11KeyMap.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Keysyms.hpp"

namespace vz {

namespace {

// The symbol of an ANSI character key's label: the Latin-1 symbols are the characters' own
// code points (letters lower-case, as the unshifted key types them).
std::uint32_t keysymOfLabel(std::string_view label) {
    if (label == "§") {
        return 0xa7;
    }
    const char c = label.front();
    return c >= 'A' && c <= 'Z' ? static_cast<std::uint32_t>(c - 'A' + 'a')
                                : static_cast<std::uint32_t>(static_cast<unsigned char>(c));
}

const std::unordered_map<std::uint16_t, std::uint32_t>& table() {
    static const std::unordered_map<std::uint16_t, std::uint32_t> keys = [] {
        using C = Keys::Code;
        // The printable keys of the US layout by their home key codes, and the two JIS keys.
        std::unordered_map<std::uint16_t, std::uint32_t> map = {
            {C::space, ' '},
            {93, 0xa5},  // JIS Yen
            {94, '_'},   // JIS underscore
        };
        for (const auto& [code, label] : Keys::ansiCharacters) {
            map.emplace(code, keysymOfLabel(label));
        }
        const std::pair<std::uint16_t, std::uint32_t> named[] = {
            {C::returnKey, xkReturn},
            {C::tab, xkTab},
            {C::deleteKey, xkBackSpace},
            {C::escape, xkEscape},
            {54, xkControlR},  // right Command
            {55, xkControlL},  // Command
            {56, xkShiftL},
            {57, xkCapsLock},
            {58, xkAltL},    // Option
            {59, xkSuperL},  // Control
            {60, xkShiftR},
            {61, xkAltR},
            {62, xkSuperR},
            {C::keypadDecimal, xkKpDecimal},
            {C::keypadMultiply, xkKpMultiply},
            {C::keypadPlus, xkKpAdd},
            {C::keypadClear, xkClear},
            {72, xkAudioRaiseVolume},
            {73, xkAudioLowerVolume},
            {74, xkAudioMute},
            {C::keypadDivide, xkKpDivide},
            {C::keypadEnter, xkKpEnter},
            {C::keypadMinus, xkKpSubtract},
            {C::keypadEquals, xkKpEqual},
            {95, xkKpSeparator},  // the JIS keypad's comma
            {C::help, xkInsert},  // Help, where PC keyboards have Insert
            {C::home, xkHome},
            {C::pageUp, xkPrior},
            {C::forwardDelete, xkDelete},
            {C::end, xkEnd},
            {C::pageDown, xkNext},
            {C::leftArrow, xkLeft},
            {C::rightArrow, xkRight},
            {C::downArrow, xkDown},
            {C::upArrow, xkUp},
        };
        for (const auto& [code, sym] : named) {
            map.emplace(code, sym);
        }
        // The keypad's digits.
        const std::uint16_t keypad[] = {C::keypad0, C::keypad1, C::keypad2, C::keypad3, C::keypad4,
                                        C::keypad5, C::keypad6, C::keypad7, C::keypad8, C::keypad9};
        for (std::uint32_t digit = 0; digit < 10; ++digit) {
            map.emplace(keypad[digit], xkKp0 + digit);
        }
        // F1 to F20.
        const std::uint16_t function[] = {C::f1,  C::f2,  C::f3,  C::f4,  C::f5,  C::f6,  C::f7,
                                          C::f8,  C::f9,  C::f10, C::f11, C::f12, C::f13, C::f14,
                                          C::f15, C::f16, C::f17, C::f18, C::f19, C::f20};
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

std::optional<std::uint16_t> X11KeyMap::keyCode(std::uint32_t keysym) {
    static const std::unordered_map<std::uint32_t, std::uint16_t> reverse = [] {
        std::unordered_map<std::uint32_t, std::uint16_t> map;
        for (const auto& [code, sym] : table()) {
            if (modifierOf(sym) || sym == xkCapsLock) {
                continue;
            }
            // Where two keys type one symbol, the lower code stands for both.
            auto [at, added] = map.emplace(sym, code);
            if (!added && code < at->second) {
                at->second = code;
            }
        }
        return map;
    }();
    // A layout may put the capital on a letter key's first level.
    if (keysym >= 'A' && keysym <= 'Z') {
        keysym += 'a' - 'A';
    }
    auto found = reverse.find(keysym);
    if (found == reverse.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::uint16_t> X11KeyMap::keyCode(const Mapping& mapping, std::uint8_t keycode) {
    const std::uint32_t unshifted = mapping.at(keycode, 0);
    if (modifierOf(unshifted) || unshifted == xkCapsLock) {
        return std::nullopt;
    }
    if (auto code = keyCode(unshifted)) {
        return code;
    }
    return keyCode(mapping.at(keycode, 1));
}

std::vector<X11KeyMap::Modifier> X11KeyMap::modifiers(std::uint64_t flags) {
    std::vector<Modifier> out;
    if (flags & Keys::EventFlag::command) {
        out.push_back(Modifier::control);
    }
    if (flags & Keys::EventFlag::option) {
        out.push_back(Modifier::alt);
    }
    if (flags & Keys::EventFlag::control) {
        out.push_back(Modifier::super);
    }
    if (flags & Keys::EventFlag::shift) {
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

bool X11KeyMap::held(const Mapping& mapping, const KeysDown& down, std::uint16_t keyCode,
                     std::uint64_t flags) {
    const std::vector<Modifier> named = modifiers(flags);
    const auto sym = keysym(keyCode);
    for (unsigned keycode = mapping.minKeycode; keycode <= 255; ++keycode) {
        if (!isDown(down, keycode)) {
            continue;
        }
        const auto code = static_cast<std::uint8_t>(keycode);
        if (sym && (mapping.at(code, 0) == *sym || mapping.at(code, 1) == *sym)) {
            return true;
        }
        const auto modifier = modifierOf(mapping.at(code, 0));
        if (modifier && std::find(named.begin(), named.end(), *modifier) != named.end()) {
            return true;
        }
    }
    return false;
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
