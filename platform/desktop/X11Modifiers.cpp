#include "platform/desktop/X11Modifiers.hpp"

#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Keysyms.hpp"

namespace vz {

X11Modifiers X11Modifiers::read(const X11KeyMap::Mapping& mapping, const ModifierKeys& keys) {
    std::uint16_t alt = 0;
    std::uint16_t meta = 0;
    std::uint16_t super = 0;
    std::uint16_t hyper = 0;
    std::uint16_t numLock = 0;
    auto first = [](std::uint16_t& found, std::uint16_t bit) {
        if (found == 0) {
            found = bit;
        }
    };
    // Shift, Lock and Control keep their own bits; the others live on Mod1 to Mod5.
    for (std::size_t index = 3; index < keys.size(); ++index) {
        const auto bit = static_cast<std::uint16_t>(1U << index);
        for (std::uint8_t keycode : keys[index]) {
            for (std::uint8_t column = 0; column < 2; ++column) {
                switch (mapping.at(keycode, column)) {
                    case xkAltL:
                    case xkAltR:
                        first(alt, bit);
                        break;
                    case xkMetaL:
                    case xkMetaR:
                        first(meta, bit);
                        break;
                    case xkSuperL:
                    case xkSuperR:
                        first(super, bit);
                        break;
                    case xkHyperL:
                    case xkHyperR:
                        first(hyper, bit);
                        break;
                    case xkNumLock:
                        first(numLock, bit);
                        break;
                    default:
                        break;
                }
            }
        }
    }
    return {.alt = alt ? alt : meta, .super = super ? super : hyper, .numLock = numLock};
}

std::optional<std::uint16_t> X11Modifiers::of(std::uint32_t modifiers) const {
    std::uint16_t out = 0;
    if (modifiers & Keys::Modifier::command) {
        out |= controlMask;
    }
    if (modifiers & Keys::Modifier::shift) {
        out |= shiftMask;
    }
    if (modifiers & Keys::Modifier::option) {
        if (alt == 0) {
            return std::nullopt;
        }
        out |= alt;
    }
    if (modifiers & Keys::Modifier::control) {
        if (super == 0) {
            return std::nullopt;
        }
        out |= super;
    }
    return out;
}

std::vector<std::uint16_t> X11Modifiers::withLocks(std::uint16_t modifiers) const {
    std::vector<std::uint16_t> out = {modifiers, static_cast<std::uint16_t>(modifiers | lockMask)};
    if (numLock != 0) {
        out.push_back(modifiers | numLock);
        out.push_back(modifiers | numLock | lockMask);
    }
    return out;
}

std::uint16_t X11Modifiers::withoutLocks(std::uint16_t state) const {
    return state & allMask & ~lockMask & ~numLock;
}

}  // namespace vz
