#include "core/commands/KeystrokeDenylist.hpp"

#include "core/base/Text.hpp"

namespace vz {

const std::vector<KeystrokeDenylist::Entry>& KeystrokeDenylist::entries() {
    static const std::vector<Entry> list = {
        {12, "Q", 0x100},
        {12, "Q", 0x1100},
        {12, "Q", 0x300},
        {12, "Q", 0xB00},
        {53, std::nullopt, 0x900},
        {53, std::nullopt, 0xB00},
        {127, std::nullopt, 0x1900},
        {127, std::nullopt, 0x1100},
    };
    return list;
}

bool KeystrokeDenylist::isDenied(std::uint16_t keyCode, std::uint32_t modifiers) {
    const std::uint32_t masked = modifiers & Keystroke::modifierMask;
    for (const auto& entry : entries()) {
        if (entry.keyCode == keyCode && entry.modifiers == masked) {
            return true;
        }
    }
    return false;
}

bool KeystrokeDenylist::isDenied(const Keystroke& keystroke) {
    const std::uint32_t masked = keystroke.modifiers() & Keystroke::modifierMask;
    const std::string label = Text::uppercased(Text::trimmingWhitespace(keystroke.label()));
    for (const auto& entry : entries()) {
        if (entry.modifiers != masked) {
            continue;
        }
        if (entry.keyCode == keystroke.keyCode() ||
            (entry.character && label == *entry.character)) {
            return true;
        }
    }
    return false;
}

bool KeystrokeDenylist::isDeniedPayload(std::string_view payload) {
    auto keystroke = Keystroke::parse(payload);
    return !keystroke || isDenied(*keystroke);
}

}  // namespace vz
