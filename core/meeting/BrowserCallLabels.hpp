#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/meeting/BrowserMeetingService.hpp"
#include "core/meeting/MeetingCommand.hpp"

namespace vz {

// How the label of a web page's control (as the browser exposes it) names a call control of a
// meeting service and tells its state. Pure; the tables are built once and never change.
struct BrowserCallLabels {
    BrowserCallLabels() = delete;

    // A call control: the command it performs and, when the label tells, whether the microphone
    // or camera is on now (the label offers to turn it off) or off. Leave never tells.
    struct Control {
        MeetingCommand command;
        std::optional<bool> isOn{};

        bool operator==(const Control& other) const {
            return MeetingCommand::Value(command) == MeetingCommand::Value(other.command) &&
                   isOn == other.isOn;
        }
    };

    // What a label means: a control, the pre-join or waiting screen (lobby), or the screen after
    // a call (ended).
    struct Match {
        enum class Kind : std::uint8_t { control, lobby, ended };
        Kind kind = Kind::lobby;
        Control control{};  // for `control`

        static Match of(Control control) { return Match{Kind::control, control}; }
        static Match lobby() { return Match{Kind::lobby, {}}; }
        static Match ended() { return Match{Kind::ended, {}}; }
        const Control* asControl() const { return kind == Kind::control ? &control : nullptr; }

        bool operator==(const Match& other) const {
            return kind == other.kind && (kind != Kind::control || control == other.control);
        }
    };

    using Table = std::unordered_map<std::string, Match>;
    static const Table& meetLabels();
    static const Table& teamsLabels();

    // A keyboard-shortcut hint at the very end of a label: a parenthesised group, with the white
    // space around it, that holds no nested parentheses and names a modifier key by symbol or by
    // word, such as " (⌘ + d)". The labels are matched against it by hand, never by a regular
    // expression, as they come from other processes and may be of any length.
    static constexpr std::string_view shortcutHintPattern =
        "\\s*\\([^()]*(⌘|⌥|⇧|⌃|ctrl|control|cmd|command|alt|option|shift)[^()]*\\)\\s*$";

    // The normal form of a label: trimmed, lower-cased, its shortcut hint removed, trimmed again.
    static std::string key(std::string_view label);
    // What the label means for the service, by exact lookup of its key; none for an empty key
    // or an unknown one.
    static std::optional<Match> match(std::string_view label, BrowserMeetingService service);
};

}  // namespace vz
