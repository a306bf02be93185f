#include "core/configuration/PresetKeys.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "core/base/Text.hpp"

namespace vz {

namespace {

// The key names of chord texts and their virtual key codes (the ANSI layout).
const std::unordered_map<std::string, std::uint16_t>& keyCodes() {
    static const std::unordered_map<std::string, std::uint16_t> table = {
        {"A", 0},       {"S", 1},    {"D", 2},  {"F", 3},  {"H", 4},  {"G", 5},    {"Z", 6},
        {"X", 7},       {"C", 8},    {"V", 9},  {"B", 11}, {"Q", 12}, {"W", 13},   {"E", 14},
        {"R", 15},      {"Y", 16},   {"T", 17}, {"1", 18}, {"2", 19}, {"3", 20},   {"4", 21},
        {"6", 22},      {"5", 23},   {"=", 24}, {"9", 25}, {"7", 26}, {"-", 27},   {"8", 28},
        {"0", 29},      {"]", 30},   {"O", 31}, {"U", 32}, {"[", 33}, {"I", 34},   {"P", 35},
        {"Return", 36}, {"L", 37},   {"J", 38}, {"'", 39}, {"K", 40}, {";", 41},   {"\\", 42},
        {",", 43},      {"/", 44},   {"N", 45}, {"M", 46}, {".", 47}, {"Tab", 48}, {"Space", 49},
        {"`", 50},      {"Esc", 53},
    };
    return table;
}

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 4> modifierGlyphs = {{
    {"⌘", HotKey::command},
    {"⇧", HotKey::shift},
    {"⌥", HotKey::option},
    {"⌃", HotKey::control},
}};

std::optional<Keystroke> parseStep(std::string_view piece, bool eventTap) {
    std::uint32_t modifiers = 0;
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const auto& [glyph, bit] : modifierGlyphs) {
            if (piece.starts_with(glyph)) {
                modifiers |= bit;
                piece.remove_prefix(glyph.size());
                stripped = true;
                break;
            }
        }
    }
    const auto& table = keyCodes();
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
