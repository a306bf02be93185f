/*
 * Scans script text for characters that can hide or reorder what is displayed, records each one
 * with its kind and line, and counts lines and characters. The constructor does the scan once;
 * summary, warning and visible read its results. Visible and marker replace each flagged character
 * with a bracketed hexadecimal marker. The same kind classifier serves both the scan and visible,
 * so both flag the same characters.
 */
#include "core/commands/ScriptInspection.hpp"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/base/Text.hpp"

namespace vz {

std::optional<ScriptInspection::Kind> ScriptInspection::Kind::fromRaw(std::string_view raw) {
    if (raw == "control")
        return Kind(control);
    if (raw == "bidi")
        return Kind(bidi);
    if (raw == "invisible")
        return Kind(invisible);
    return std::nullopt;
}

std::string ScriptInspection::Kind::rawValue() const {
    switch (value_) {
        case control:
            return "control";
        case bidi:
            return "bidi";
        case invisible:
            return "invisible";
    }
    // Reached only if value_ holds none of the three enumerators.
    return "control";
}

std::optional<ScriptInspection::Kind> ScriptInspection::kind(char32_t s) {
    // Tab, line feed and carriage return are never flagged, though they are control characters.
    if (s == U'\t' || s == U'\n' || s == U'\r') {
        return std::nullopt;
    }
    // The explicit lists come before the general control and format tests, so a listed character
    // gets the kind named here.
    if (s == 0x061C || s == 0x200E || s == 0x200F || (s >= 0x202A && s <= 0x202E) ||
        (s >= 0x2066 && s <= 0x2069)) {
        return Kind(Kind::bidi);
    }
    if (s == 0x00AD || s == 0x180E || (s >= 0x200B && s <= 0x200D) ||
        (s >= 0x2060 && s <= 0x2064) || s == 0xFEFF) {
        return Kind(Kind::invisible);
    }
    if (Text::isControl(s)) {
        return Kind(Kind::control);
    }
    if (Text::isFormat(s)) {
        return Kind(Kind::invisible);
    }
    return std::nullopt;
}

ScriptInspection::ScriptInspection(std::string_view text) {
    const auto scalars = Text::codePoints(text);
    int line = scalars.empty() ? 0 : 1;
    char32_t previous = 0;
    for (const char32_t scalar : scalars) {
        if (scalar == U'\r') {
            ++line;
        } else if (scalar == U'\n') {
            // A line feed right after a carriage return ends the same line, so "a\r\nb" counts two
            // lines, not three.
            if (previous != U'\r') {
                ++line;
            }
        } else if (scalar != U'\t') {
            if (auto found = kind(scalar)) {
                flags.push_back(Flag{scalar, *found, line});
            }
        }
        previous = scalar;
    }
    // A final line break does not start a counted line: "a\nb\n" reaches 3 and ends with 2.
    if (!scalars.empty() && (scalars.back() == U'\r' || scalars.back() == U'\n')) {
        --line;
    }
    // Keeps at least one line for non-empty text, so text that is only "\n" counts 1 line.
    lines = std::max(line, scalars.empty() ? 0 : 1);
    // Counts code points, not bytes.
    characters = static_cast<int>(scalars.size());
}

std::string ScriptInspection::summary() const {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " \u00B7 " +
           std::to_string(characters) + (characters == 1 ? " character" : " characters");
}

std::optional<std::string> ScriptInspection::warning() const {
    if (flags.empty()) {
        return std::nullopt;
    }
    std::string phrases;
    // Phrases follow this fixed order, and kinds with no flags are left out: two bidi flags and
    // one invisible flag give "2 text-direction characters, 1 invisible character".
    const std::pair<Kind::Value, const char*> order[] = {{Kind::bidi, " text-direction "},
                                                         {Kind::control, " control "},
                                                         {Kind::invisible, " invisible "}};
    for (const auto& [which, word] : order) {
        const auto count = std::count_if(
            flags.begin(), flags.end(), [which = which](const Flag& f) { return f.kind == which; });
        if (count == 0) {
            continue;
        }
        if (!phrases.empty()) {
            phrases += ", ";
        }
        phrases += std::to_string(count) + word + (count == 1 ? "character" : "characters");
    }
    // The set drops duplicate line numbers and sorts them in ascending order.
    std::set<int> lineSet;
    for (const auto& flag : flags) {
        lineSet.insert(flag.line);
    }
    std::string lineList;
    int listed = 0;
    for (const int line : lineSet) {
        // At most eight line numbers are listed; the ninth and later ones are left out.
        if (listed++ == 8) {
            break;
        }
        if (!lineList.empty()) {
            lineList += ", ";
        }
        lineList += std::to_string(line);
    }
    return "This script contains " + phrases + " that can hide or reorder what you see (line " +
           lineList +
           "). They are shown below as \u27E6U+\u2026\u27E7. Do not run it unless you expected "
           "them.";
}

std::string ScriptInspection::marker(char32_t scalar) {
    char digits[16];
    // At least four uppercase hex digits, so 0xAD becomes "00AD".
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(scalar));
    return "\u27E6U+" + std::string(digits) + "\u27E7";
}

std::string ScriptInspection::visible(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t scalar : Text::codePoints(text)) {
        // Same test as the scan, so tabs and line breaks pass through unchanged.
        if (kind(scalar)) {
            out += marker(scalar);
        } else {
            out += Text::fromCodePoint(scalar);
        }
    }
    return out;
}

}  // namespace vz
