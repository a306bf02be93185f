/*
 * Checks a shortcut name typed by the user and splits the Shortcuts tool's listing into names. The
 * check returns the message of the first rule the name breaks; the parser breaks lines at any
 * newline scalar and drops empty ones.
 */
#include "core/configuration/ShortcutName.hpp"

#include <algorithm>

#include "core/base/Text.hpp"

namespace vz {

std::optional<std::string> ShortcutName::problem(
    std::string_view name, const std::optional<std::vector<std::string>>& available) {
    // Only this emptiness test trims; later checks and the list lookup use the name exactly as
    // given.
    if (Text::trimmingWhitespace(name).empty()) {
        return "Type the shortcut's name.";
    }
    if (name.starts_with('-')) {
        return "A shortcut name cannot start with “-”.";
    }
    // A character counts by its first scalar; U+0000 counts wherever it is.
    for (const auto& character : Text::graphemes(name)) {
        const auto scalars = Text::codePoints(character);
        if (!scalars.empty() && Text::isNewline(scalars.front())) {
            return "A shortcut name is one line.";
        }
    }
    // The grapheme loop looks only at each character's first scalar, so NUL is searched for over
    // the whole text.
    if (name.find('\0') != std::string_view::npos) {
        return "A shortcut name is one line.";
    }
    if (available &&
        std::find(available->begin(), available->end(), std::string(name)) == available->end()) {
        return "No shortcut is named “" + std::string(name) + "”.";
    }
    return std::nullopt;
}

std::vector<std::string> ShortcutName::parseList(std::string_view output) {
    std::vector<std::string> lines;
    const auto scalars = Text::codePoints(output);
    std::vector<char32_t> line;
    auto flush = [&] {
        if (!line.empty()) {
            lines.push_back(Text::fromCodePoints(line));
        }
        line.clear();
    };
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        const char32_t c = scalars[i];
        if (Text::isNewline(c)) {
            // A "\r\n" pair counts as one break; with empty lines dropped by flush, "a\r\n\r\nb"
            // gives "a" and "b".
            if (c == U'\r' && i + 1 < scalars.size() && scalars[i + 1] == U'\n') {
                ++i;
            }
            flush();
        } else {
            line.push_back(c);
        }
    }
    // Keeps a last line that has no newline after it.
    flush();
    return lines;
}

}  // namespace vz
