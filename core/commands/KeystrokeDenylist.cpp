/*
 * Decides whether a key combination may be recorded or sent by comparing it with a fixed list of
 * combinations. The list is built once and shared by every check. The raw-code check compares the
 * key code and the masked modifiers. The keystroke check also compares the keystroke's normalised
 * label with an entry's letter. The payload check parses text into a keystroke first and refuses
 * anything that fails to parse.
 */
#include "core/commands/KeystrokeDenylist.hpp"

#include "core/base/Text.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

const std::vector<KeystrokeDenylist::Entry>& KeystrokeDenylist::entries() {
    constexpr auto command = Keys::Modifier::command;
    constexpr auto shift = Keys::Modifier::shift;
    constexpr auto option = Keys::Modifier::option;
    constexpr auto control = Keys::Modifier::control;
    // A function-local static, so the list is built on the first call and every later call returns
    // the same vector. Modifiers must match exactly: Command-Option-Q equals none of these entries
    // and is not denied.
    static const std::vector<Entry> list = {
        {Keys::Code::q, "Q", command},                                  // quit
        {Keys::Code::q, "Q", control | command},                        // lock the screen
        {Keys::Code::q, "Q", shift | command},                          // log out
        {Keys::Code::q, "Q", option | shift | command},                 // log out at once
        {Keys::Code::escape, std::nullopt, option | command},           // force quit
        {Keys::Code::escape, std::nullopt, option | shift | command},   // force quit the front app
        {Keys::Code::power, std::nullopt, control | option | command},  // shut down
        {Keys::Code::power, std::nullopt, control | command},           // restart
    };
    return list;
}

bool KeystrokeDenylist::isDenied(std::uint16_t keyCode, std::uint32_t modifiers) {
    // Bits outside Keystroke::modifierMask are cleared before the exact comparison, so extra flag
    // bits in the input never keep a combination from matching.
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
    // Trimmed and uppercased, so a label such as " q " compares equal to the entry letter "Q".
    const std::string label = Text::uppercased(Text::trimmingWhitespace(keystroke.label()));
    for (const auto& entry : entries()) {
        if (entry.modifiers != masked) {
            continue;
        }
        // Once the modifiers agree, either the key code or the label may match; entries without a
        // letter match by key code only.
        if (entry.keyCode == keystroke.keyCode() ||
            (entry.character && label == *entry.character)) {
            return true;
        }
    }
    return false;
}

bool KeystrokeDenylist::isDeniedPayload(std::string_view payload) {
    auto keystroke = Keystroke::parse(payload);
    // A parsed payload goes through the label-aware check.
    return !keystroke || isDenied(*keystroke);
}

}  // namespace vz
