/*
 * Turns a key code into the text shown for it. Keys with fixed names come from a table and win
 * over anything the keyboard layout types. Other keys take the current layout's text when it is
 * one character in the accepted range, upper-cased, then the ASCII-capable layout's text, then the
 * fixed ANSI position table, and finally "Key" with the number. The overload that reads the layout
 * asks it only when the key is not named, then hands both texts to the overload that takes texts.
 */
#include "core/hotkeys/KeyLabels.hpp"

#include <map>

#include "core/base/Text.hpp"
#include "platform/api/KeyboardLayout.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

namespace {

std::optional<std::string> lookup(const std::map<std::uint32_t, std::string>& table,
                                  std::uint32_t keyCode) {
    auto it = table.find(keyCode);
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

// One character of one scalar in the printable ASCII range, the section sign or Latin-1 and
// Latin Extended-A and -B letters: in upper case.
std::optional<std::string> usableText(const std::optional<std::string>& text) {
    // A text of several user-perceived characters is refused, and the scalar check below also
    // refuses one character built of several scalars, such as a letter with a combining accent.
    if (!text || Text::graphemeCount(*text) != 1) {
        return std::nullopt;
    }
    const auto scalars = Text::codePoints(*text);
    if (scalars.size() != 1) {
        return std::nullopt;
    }
    const char32_t c = scalars.front();
    // The range starts at 0x21, so a space or a control character never serves as a label and the
    // next source is tried.
    const bool inRange = (c >= 0x21 && c <= 0x7E) || c == 0xA7 || (c >= 0xC0 && c <= 0x24F);
    if (!inRange) {
        return std::nullopt;
    }
    return Text::uppercased(*text);
}

}  // namespace

std::optional<std::string> KeyLabels::namedKey(std::uint32_t keyCode) {
    using C = Keys::Code;
    // Built once, on the first call; a code missing from it answers none, so the layout texts or
    // the ANSI table decide.
    static const std::map<std::uint32_t, std::string> table = {
        {C::returnKey, "Return"},
        {C::tab, "Tab"},
        {C::space, "Space"},
        {C::deleteKey, "Delete"},
        {C::escape, "Esc"},
        {C::keypadClear, "Clear"},
        {C::keypadEnter, "Enter"},
        {C::help, "Help"},
        {C::home, "Home"},
        {C::pageUp, "Page Up"},
        {C::forwardDelete, "⌦"},
        {C::end, "End"},
        {C::pageDown, "Page Down"},
        {C::leftArrow, "←"},
        {C::rightArrow, "→"},
        {C::downArrow, "↓"},
        {C::upArrow, "↑"},
        {C::f1, "F1"},
        {C::f2, "F2"},
        {C::f3, "F3"},
        {C::f4, "F4"},
        {C::f5, "F5"},
        {C::f6, "F6"},
        {C::f7, "F7"},
        {C::f8, "F8"},
        {C::f9, "F9"},
        {C::f10, "F10"},
        {C::f11, "F11"},
        {C::f12, "F12"},
        {C::f13, "F13"},
        {C::f14, "F14"},
        {C::f15, "F15"},
        {C::f16, "F16"},
        {C::f17, "F17"},
        {C::f18, "F18"},
        {C::f19, "F19"},
        {C::f20, "F20"},
        {C::keypadDecimal, "Keypad ."},
        {C::keypadMultiply, "Keypad *"},
        {C::keypadPlus, "Keypad +"},
        {C::keypadDivide, "Keypad /"},
        {C::keypadMinus, "Keypad -"},
        {C::keypadEquals, "Keypad ="},
        {C::keypad0, "Keypad 0"},
        {C::keypad1, "Keypad 1"},
        {C::keypad2, "Keypad 2"},
        {C::keypad3, "Keypad 3"},
        {C::keypad4, "Keypad 4"},
        {C::keypad5, "Keypad 5"},
        {C::keypad6, "Keypad 6"},
        {C::keypad7, "Keypad 7"},
        {C::keypad8, "Keypad 8"},
        {C::keypad9, "Keypad 9"},
    };
    return lookup(table, keyCode);
}

std::optional<std::string> KeyLabels::ansiKey(std::uint32_t keyCode) {
    // A linear scan of the ANSI table; the first entry with a matching code wins.
    for (const auto& [code, label] : Keys::ansiCharacters) {
        if (code == keyCode) {
            return std::string(label);
        }
    }
    return std::nullopt;
}

std::string KeyLabels::fallback(std::uint32_t keyCode) {
    if (auto named = namedKey(keyCode)) {
        return *named;
    }
    if (auto ansi = ansiKey(keyCode)) {
        return *ansi;
    }
    // A code in neither table shows as its decimal number after "Key ".
    return "Key " + std::to_string(keyCode);
}

std::string KeyLabels::label(std::uint32_t keyCode, const std::optional<std::string>& layoutText,
                             const std::optional<std::string>& asciiLayoutText) {
    // Named keys come first, so a layout's text never renames Return, the arrows or the keypad
    // keys.
    if (auto named = namedKey(keyCode)) {
        return *named;
    }
    if (auto text = usableText(layoutText)) {
        return *text;
    }
    if (auto text = usableText(asciiLayoutText)) {
        return *text;
    }
    return fallback(keyCode);
}

std::string KeyLabels::label(std::uint32_t keyCode, const KeyboardLayout& layout) {
    if (auto named = namedKey(keyCode)) {
        return *named;
    }
    // Reached only for unnamed keys; the other overload checks the named table again before it
    // uses these texts.
    return label(keyCode, layout.currentLayoutText(keyCode),
                 layout.asciiCapableLayoutText(keyCode));
}

}  // namespace vz
