#include "ui/settings/SettingsKeyText.hpp"

#include <array>
#include <optional>
#include <utility>

#include "ui/base/QtText.hpp"

namespace vz {

namespace {

struct Modifier {
    std::string_view glyph;
    std::uint32_t bit;
    std::string_view name;
};

// In the order this desktop writes them.
constexpr std::array<Modifier, 4> modifiers = {{
    {"⌃", HotKey::control, "Super"},
    {"⌘", HotKey::command, "Ctrl"},
    {"⌥", HotKey::option, "Alt"},
    {"⇧", HotKey::shift, "Shift"},
}};

// The key labels that this desktop names otherwise.
std::string_view keyName(std::string_view label) {
    if (label == "Delete") {
        return "Backspace";
    }
    if (label == "⌦") {
        return "Delete";
    }
    return label;
}

// The modifier glyph at the start of `text`, with its length in bytes.
std::optional<std::pair<std::uint32_t, std::size_t>> glyphAt(std::string_view text) {
    for (const auto& modifier : modifiers) {
        if (text.starts_with(modifier.glyph)) {
            return std::pair{modifier.bit, modifier.glyph.size()};
        }
    }
    return std::nullopt;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

QString SettingsKeyText::combination(std::uint32_t bits, std::string_view label) {
    std::string text;
    for (const auto& modifier : modifiers) {
        if ((bits & modifier.bit) != 0) {
            text += modifier.name;
            text += '+';
        }
    }
    text += keyName(label);
    return QtText::toQString(text);
}

QString SettingsKeyText::combination(const HotKey& key) {
    return combination(key.modifiers, key.keyLabel);
}

QString SettingsKeyText::sentence(std::string_view text) {
    // The list of the usable modifiers is a phrase, not a combination.
    constexpr std::string_view usable = "⌘, ⌥ or ⌃";
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(usable)) {
            out += "Ctrl, Alt or Super";
            at += usable.size();
            continue;
        }
        if (!glyphAt(rest)) {
            out += text[at++];
            continue;
        }
        std::uint32_t bits = 0;
        while (at < text.size()) {
            const auto glyph = glyphAt(text.substr(at));
            if (!glyph) {
                break;
            }
            bits |= glyph->first;
            at += glyph->second;
        }
        // The key's label runs to the next space; a final comma or full stop of a longer run
        // belongs to the sentence. Two labels hold a space of their own.
        std::size_t end = at;
        while (end < text.size() && !isSpace(text[end])) {
            ++end;
        }
        std::string_view label = text.substr(at, end - at);
        for (const std::string_view twoWords : {"Page Up", "Page Down"}) {
            if (text.substr(at).starts_with(twoWords)) {
                label = twoWords;
            }
        }
        if (label.size() > 1 && (label.back() == ',' || label.back() == '.')) {
            label.remove_suffix(1);
        }
        if (label.empty()) {
            // Modifier keys named alone ("Hold ⌘").
            std::string names;
            for (const auto& modifier : modifiers) {
                if ((bits & modifier.bit) != 0) {
                    names += names.empty() ? "" : "+";
                    names += modifier.name;
                }
            }
            out += names;
        } else {
            out += QtText::fromQString(combination(bits, label));
            at += label.size();
        }
    }
    return QtText::toQString(out);
}

}  // namespace vz
