/*
 * Turns a web control's label into a key and looks it up in a per-service table. `key` trims and
 * lower-cases the label, cuts a trailing shortcut hint found by `hintStart`, then trims again.
 * `match` takes the Teams table for Teams and the Meet table for every other service, and finds
 * the key exactly. The tables are function-local statics, built on first use.
 */
#include "core/meeting/BrowserCallLabels.hpp"

#include "core/base/Text.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

namespace {

using Control = BrowserCallLabels::Control;
using Match = BrowserCallLabels::Match;

// The modifier keys' names as labels write them; their glyphs are Keys::modifierGlyphTable's.
constexpr std::string_view modifierWords[] = {"ctrl", "control", "cmd",  "command",
                                              "alt",  "option",  "shift"};

// Where a shortcut hint begins in a trimmed, lower-cased label: at the last opening parenthesis,
// when the label ends with the closing one, nothing but other characters lie between them, and
// they name a modifier key. The white space before the hint is trimmed by the caller.
std::optional<std::size_t> hintStart(std::string_view text) {
    // The caller has already trimmed the label, so a hint must end at the last character.
    if (text.empty() || text.back() != ')') {
        return std::nullopt;
    }
    const std::size_t close = text.size() - 1;
    // Searching backwards from the closing parenthesis finds the last "(". In "mute (ctrl+d)",
    // open is 5 and inside is "ctrl+d".
    const std::size_t open = text.rfind('(', close);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    // This rejects unbalanced tails such as "(cmd) x)", where the last "(" encloses a ")".
    if (inside.find(')') != std::string_view::npos) {
        return std::nullopt;
    }
    // Only the glyph matters here; the bit is not used. A glyph anywhere inside the group is
    // enough.
    for (const auto& [bit, glyph] : Keys::modifierGlyphTable) {
        if (inside.find(glyph) != std::string_view::npos) {
            return open;
        }
    }
    // Words are found as substrings, so any group containing "alt", for example, counts as a hint.
    for (std::string_view word : modifierWords) {
        if (inside.find(word) != std::string_view::npos) {
            return open;
        }
    }
    return std::nullopt;
}

}  // namespace

const BrowserCallLabels::Table& BrowserCallLabels::meetLabels() {
    // Keys are lower case, matching `key`'s output. true means the control is on now, because the
    // label offers to turn it off.
    static const Table table{
        {"turn off microphone", Match::of({MeetingCommand::toggleMic, true})},
        {"turn on microphone", Match::of({MeetingCommand::toggleMic, false})},
        {"turn off camera", Match::of({MeetingCommand::toggleCamera, true})},
        {"turn on camera", Match::of({MeetingCommand::toggleCamera, false})},
        {"leave call", Match::of({MeetingCommand::leave, std::nullopt})},
        {"join now", Match::lobby()},
        {"ask to join", Match::lobby()},
        {"rejoin", Match::ended()},
        {"return to home screen", Match::ended()},
    };
    return table;
}

const BrowserCallLabels::Table& BrowserCallLabels::teamsLabels() {
    // The bare "microphone" entry states no on or off. `classify` then takes the state from a
    // check box's or toggle's value.
    static const Table table{
        {"mute", Match::of({MeetingCommand::toggleMic, true})},
        {"unmute", Match::of({MeetingCommand::toggleMic, false})},
        {"mute mic", Match::of({MeetingCommand::toggleMic, true})},
        {"unmute mic", Match::of({MeetingCommand::toggleMic, false})},
        {"turn camera off", Match::of({MeetingCommand::toggleCamera, true})},
        {"turn camera on", Match::of({MeetingCommand::toggleCamera, false})},
        {"leave", Match::of({MeetingCommand::leave, std::nullopt})},
        {"hang up", Match::of({MeetingCommand::leave, std::nullopt})},
        {"microphone", Match::of({MeetingCommand::toggleMic, std::nullopt})},
    };
    return table;
}

std::string BrowserCallLabels::key(std::string_view label) {
    // "  Turn off microphone (⌘ + D) " becomes "turn off microphone (⌘ + d)". The hint starts at
    // 20, so the text is cut to "turn off microphone " and trimmed to "turn off microphone".
    std::string text = Text::lowercased(Text::trimmingWhitespaceAndNewlines(label));
    if (auto start = hintStart(text)) {
        text.resize(*start);
        return Text::trimmingWhitespaceAndNewlines(text);
    }
    return text;
}

std::optional<BrowserCallLabels::Match> BrowserCallLabels::match(std::string_view label,
                                                                 BrowserMeetingService service) {
    const std::string normal = key(label);
    // A label of only white space, or only a hint, gives an empty key and no match.
    if (normal.empty()) {
        return std::nullopt;
    }
    // Every service other than Teams uses the Meet table.
    const Table& table = service == BrowserMeetingService::teams ? teamsLabels() : meetLabels();
    auto found = table.find(normal);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace vz
