/*
 * Turns a hot key into a menu key equivalent, or none when the menu cannot show the key or the hot
 * key has no modifier.
 */
#include "core/shell/MenuKeyEquivalent.hpp"

#include "core/base/Text.hpp"

namespace vz {

std::optional<MenuKeyEquivalent> MenuKeyEquivalent::from(const HotKey& hotKey) {
    std::string key;
    if (hotKey.keyLabel == "Space") {
        key = " ";
    } else {
        // One character as the user sees it, judged by its first scalar.
        if (Text::graphemeCount(hotKey.keyLabel) != 1) {
            return std::nullopt;
        }
        const char32_t c = Text::firstCodePoint(hotKey.keyLabel);
        // Example: "A" with Command becomes "a" with Command; "é" is above 127 and gives none.
        if (c > 127 || !(Text::isLetter(c) || Text::isNumber(c) || Text::isPunctuation(c))) {
            return std::nullopt;
        }
        key = Text::lowercased(hotKey.keyLabel);
    }
    // Bits outside the four modifiers are dropped before the zero check.
    const std::uint32_t modifiers = hotKey.modifiers & Keys::Modifier::all;
    if (modifiers == 0) {
        return std::nullopt;
    }
    return MenuKeyEquivalent{std::move(key), modifiers};
}

}  // namespace vz
