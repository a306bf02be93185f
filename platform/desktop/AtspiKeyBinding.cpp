#include "platform/desktop/AtspiKeyBinding.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/api/Keys.hpp"
#include "platform/desktop/AsciiText.hpp"

namespace vz {

namespace {

using MenuModifier = Keys::MenuModifier;

struct NamedKey {
    int glyph;
    int virtualKey;
};

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Named keys by their lower-cased names in either toolkit's spelling.
const std::unordered_map<std::string, NamedKey>& namedKeys() {
    static const std::unordered_map<std::string, NamedKey> keys = [] {
        using C = Keys::Code;
        std::unordered_map<std::string, NamedKey> map = {
            {"return", {11, C::returnKey}},     {"enter", {4, C::keypadEnter}},
            {"kp_enter", {4, C::keypadEnter}},  {"tab", {2, C::tab}},
            {"iso_left_tab", {3, C::tab}},      {"backtab", {3, C::tab}},
            {"space", {9, C::space}},           {"backspace", {23, C::deleteKey}},
            {"delete", {10, C::forwardDelete}}, {"del", {10, C::forwardDelete}},
            {"escape", {27, C::escape}},        {"esc", {27, C::escape}},
            {"left", {100, C::leftArrow}},      {"right", {101, C::rightArrow}},
            {"up", {104, C::upArrow}},          {"down", {106, C::downArrow}},
            {"page_up", {98, C::pageUp}},       {"prior", {98, C::pageUp}},
            {"pgup", {98, C::pageUp}},          {"page_down", {107, C::pageDown}},
            {"next", {107, C::pageDown}},       {"pgdown", {107, C::pageDown}},
            {"home", {102, C::home}},           {"end", {105, C::end}},
            {"insert", {103, C::help}},         {"ins", {103, C::help}},
            {"help", {103, C::help}},
        };
        // F1 to F15: the menu glyphs run 111–122 and 135–137; the key codes follow the
        // home keyboard's layout.
        constexpr std::array<int, 15> codes = {C::f1,  C::f2,  C::f3,  C::f4,  C::f5,
                                               C::f6,  C::f7,  C::f8,  C::f9,  C::f10,
                                               C::f11, C::f12, C::f13, C::f14, C::f15};
        for (int n = 1; n <= 15; ++n) {
            const int glyph = n <= 12 ? 110 + n : 122 + n;
            // (Appended, not `"f" + …`: GCC 12 at -O3 warns falsely about the latter.)
            std::string name = "f";
            name += std::to_string(n);
            map.emplace(std::move(name), NamedKey{glyph, codes[static_cast<std::size_t>(n - 1)]});
        }
        return map;
    }();
    return keys;
}

// Printable keys by their X key names, and the keypad's.
const std::unordered_map<std::string, std::string>& printableKeys() {
    static const std::unordered_map<std::string, std::string> keys = {
        {"plus", "+"},       {"minus", "-"},       {"equal", "="},        {"comma", ","},
        {"period", "."},     {"slash", "/"},       {"backslash", "\\"},   {"semicolon", ";"},
        {"colon", ":"},      {"apostrophe", "'"},  {"quotedbl", "\""},    {"grave", "`"},
        {"asciitilde", "~"}, {"bracketleft", "["}, {"bracketright", "]"}, {"braceleft", "{"},
        {"braceright", "}"}, {"parenleft", "("},   {"parenright", ")"},   {"less", "<"},
        {"greater", ">"},    {"question", "?"},    {"exclam", "!"},       {"at", "@"},
        {"numbersign", "#"}, {"dollar", "$"},      {"percent", "%"},      {"asciicircum", "^"},
        {"ampersand", "&"},  {"asterisk", "*"},    {"underscore", "_"},   {"bar", "|"},
        {"kp_add", "+"},     {"kp_subtract", "-"}, {"kp_multiply", "*"},  {"kp_divide", "/"},
        {"kp_decimal", "."}, {"kp_equal", "="},
    };
    return keys;
}

// The key part of a binding, in either spelling; false when it names no key the menus show.
bool readKey(std::string_view key, AtspiKeyBinding::Equivalent& out) {
    if (key.size() == 1) {
        const char c = key.front();
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) {
            return false;
        }
        out.character = std::string(1, (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c);
        return true;
    }
    const std::string name = asciiLowered(key);
    if (auto found = namedKeys().find(name); found != namedKeys().end()) {
        out.glyph = found->second.glyph;
        out.virtualKey = found->second.virtualKey;
        return true;
    }
    if (auto found = printableKeys().find(name); found != printableKeys().end()) {
        out.character = found->second;
        return true;
    }
    if (name.size() == 4 && name.starts_with("kp_") && name[3] >= '0' && name[3] <= '9') {
        out.character = std::string(1, name[3]);
        return true;
    }
    return false;
}

// "<Primary><Shift>s" and the like.
std::optional<AtspiKeyBinding::Equivalent> parseGtk(std::string_view accelerator) {
    AtspiKeyBinding::Equivalent out;
    bool command = false;
    while (!accelerator.empty() && accelerator.front() == '<') {
        const auto close = accelerator.find('>');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string modifier = asciiLowered(accelerator.substr(1, close - 1));
        accelerator.remove_prefix(close + 1);
        if (modifier == "primary" || modifier == "control" || modifier == "ctrl" ||
            modifier == "ctl") {
            command = true;
        } else if (modifier == "shift" || modifier == "shft") {
            out.modifiers |= MenuModifier::shift;
        } else if (modifier == "alt" || modifier == "mod1" || modifier == "meta") {
            out.modifiers |= MenuModifier::option;
        } else if (modifier == "super" || modifier == "mod4") {
            out.modifiers |= MenuModifier::control;
        } else if (modifier != "release") {
            return std::nullopt;  // Hyper and the like have no counterpart
        }
    }
    if (accelerator.size() == 1) {
        const char c = accelerator.front();
        // GTK names a letter key in lower case; an upper-case one comes from an app that could
        // not name its key (LibreOffice writes its function keys and Return so).
        if (c >= 'A' && c <= 'Z') {
            return std::nullopt;
        }
        // A letter or digit with nothing but Shift types text: it is a mnemonic, or a key the
        // app misnamed, never a menu accelerator.
        const bool typed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (typed && !command && (out.modifiers & ~MenuModifier::shift) == 0) {
            return std::nullopt;
        }
    }
    if (!command) {
        out.modifiers |= MenuModifier::noCommand;
    }
    if (accelerator.empty() || !readKey(accelerator, out)) {
        return std::nullopt;
    }
    return out;
}

// "Ctrl+Shift+S", "Ctrl++", "F3".
std::optional<AtspiKeyBinding::Equivalent> parseQt(std::string_view binding,
                                                   std::string_view title) {
    // A sequence of strokes ("Ctrl+T, O") cannot be a menu key equivalent.
    const auto comma = binding.find(", ");
    if (comma != std::string_view::npos && comma + 2 < binding.size()) {
        return std::nullopt;
    }
    AtspiKeyBinding::Equivalent out;
    bool command = false;
    bool option = false;
    int count = 0;
    for (;;) {
        const auto plus = binding.find('+');
        if (plus == std::string_view::npos || plus == 0 || plus + 1 == binding.size()) {
            break;  // what is left is the key ("+" itself included)
        }
        const std::string modifier = asciiLowered(binding.substr(0, plus));
        if (modifier == "ctrl" || modifier == "control") {
            command = true;
        } else if (modifier == "shift") {
            out.modifiers |= MenuModifier::shift;
        } else if (modifier == "alt") {
            option = true;
            out.modifiers |= MenuModifier::option;
        } else if (modifier == "meta") {
            out.modifiers |= MenuModifier::control;
        } else {
            return std::nullopt;
        }
        ++count;
        binding.remove_prefix(plus + 1);
    }
    // Qt answers an item's mnemonic when it has no shortcut: Alt and one letter of its title.
    if (count == 1 && option && binding.size() == 1 &&
        asciiLowered(title).find(lower(binding.front())) != std::string::npos) {
        return std::nullopt;
    }
    // Other toolkits answer the mnemonic alone: a lone letter or digit is never a menu
    // accelerator.
    if (count == 0 && binding.size() == 1 &&
        ((lower(binding.front()) >= 'a' && lower(binding.front()) <= 'z') ||
         (binding.front() >= '0' && binding.front() <= '9'))) {
        return std::nullopt;
    }
    if (!command) {
        out.modifiers |= MenuModifier::noCommand;
    }
    if (binding.empty() || !readKey(binding, out)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<AtspiKeyBinding::Equivalent> AtspiKeyBinding::parse(std::string_view binding,
                                                                  std::string_view title) {
    binding = trimmed(binding);
    if (binding.empty()) {
        return std::nullopt;
    }
    const auto first = binding.find(';');
    const auto second = first == std::string_view::npos ? first : binding.find(';', first + 1);
    if (second != std::string_view::npos) {
        // GTK: the accelerator follows two mnemonic fields. (GTK spells a semicolon key by
        // its name, so the separators are the only semicolons.)
        const std::string_view accelerator = trimmed(binding.substr(second + 1));
        if (accelerator.empty()) {
            return std::nullopt;
        }
        return parseGtk(accelerator);
    }
    if (binding.front() == '<') {
        return parseGtk(binding);
    }
    return parseQt(binding, title);
}

}  // namespace vz
