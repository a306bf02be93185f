/*
 * Turns compact chord texts into one or two keystrokes and back into display text. `parse` splits
 * the text on spaces, and `parseStep` strips the leading modifier glyphs from each piece. The rest
 * of the piece is then looked up in a key table that is built once from the named keys and the
 * ANSI character keys.
 */
#include "core/configuration/PresetKeys.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "core/base/Text.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

namespace {

// The key names of chord texts and their virtual key codes: the ANSI character keys and a few
// named keys.
const std::unordered_map<std::string, std::uint16_t>& keyCodes() {
    static const std::unordered_map<std::string, std::uint16_t> table = [] {
        std::unordered_map<std::string, std::uint16_t> out = {
            {"Return", Keys::Code::returnKey},
            {"Tab", Keys::Code::tab},
            {"Space", Keys::Code::space},
            {"Esc", Keys::Code::escape},
        };
        // `emplace` does not overwrite, so the named keys inserted above win over an ANSI label of
        // the same text.
        for (const auto& [code, label] : Keys::ansiCharacters) {
            out.emplace(label, code);
        }
        return out;
    }();
    return table;
}

std::optional<Keystroke> parseStep(std::string_view piece, bool eventTap) {
    std::uint32_t modifiers = 0;
    // Scanning restarts after each glyph is stripped, so modifiers may come in any order. For
    // example, "⇧⌘R" sets both bits and leaves "R".
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const auto& [bit, glyph] : Keys::modifierGlyphTable) {
            if (piece.starts_with(glyph)) {
                modifiers |= bit;
                piece.remove_prefix(glyph.size());
                stripped = true;
                break;
            }
        }
    }
    const auto& table = keyCodes();
    // The upper-cased lookup lets "r" find "R". The second lookup, as written, finds mixed-case
    // names such as "Return", whose upper-cased form is not in the table.
    auto found = table.find(Text::uppercased(piece));
    if (found == table.end()) {
        found = table.find(std::string(piece));
    }
    if (found == table.end()) {
        return std::nullopt;
    }
    return Keystroke(found->second, modifiers, piece, std::nullopt, eventTap);
}

}  // namespace

std::optional<PresetKeys> PresetKeys::parse(std::string_view text, bool eventTap) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto space = text.find(' ', start);
        auto end = space == std::string_view::npos ? text.size() : space;
        // Runs of spaces give empty pieces, which are dropped, so "⌘K  Z" is still two steps.
        // Empty text yields no piece and so no keys.
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    if (pieces.empty() || pieces.size() > 2) {
        return std::nullopt;
    }
    PresetKeys keys;
    for (auto piece : pieces) {
        auto step = parseStep(piece, eventTap);
        if (!step) {
            return std::nullopt;
        }
        keys.steps.push_back(std::move(*step));
    }
    return keys;
}

std::string PresetKeys::displayText() const {
    std::string out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) {
            out += ' ';
        }
        out += steps[i].displayText();
    }
    return out;
}

}  // namespace vz
