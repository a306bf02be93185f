#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// The two script texts the now-playing control sends to a music player, and reading them back:
// what a scripting back end that is no script interpreter (the simulated players, the session
// bus's players) recognises, and the only texts it answers.
//
//   The state script answers the player's state, position and duration as
//   "state|position|duration", or "stopped|0|0" when the player does not run.
//   The command script runs one command line ("playpause", or "set player position to SECONDS")
//   when the player runs, and answers "".
struct MediaScriptText {
    enum class Kind : std::uint8_t { state, playPause, setPosition };

    Kind kind = Kind::state;
    std::string bundleID;
    // Seconds, for setPosition.
    double position = 0;

    static constexpr std::string_view seekCommand = "set player position to ";
    // The error number a text that is neither script gets (the scripting system's syntax error).
    static constexpr std::int64_t syntaxError = -2741;

    static std::string stateScript(const std::string& bundleID) {
        return "if application id \"" + bundleID +
               "\" is running then\n"
               "    tell application id \"" +
               bundleID +
               "\"\n"
               "        set s to player state as text\n"
               "        try\n"
               "            set p to player position\n"
               "            set d to duration of current track\n"
               "        on error\n"
               "            set p to 0\n"
               "            set d to 0\n"
               "        end try\n"
               "        return s & \"|\" & p & \"|\" & d\n"
               "    end tell\n"
               "end if\n"
               "return \"stopped|0|0\"";
    }

    static std::string commandScript(const std::string& bundleID, std::string_view command) {
        return "if application id \"" + bundleID + "\" is running then\n" +
               "    tell application id \"" + bundleID + "\"\n        " + std::string(command) +
               "\n    end tell\nend if\nreturn \"\"";
    }

    // The command line of a command script to that bundle id; none for any other text.
    static std::optional<std::string> command(std::string_view source,
                                              const std::string& bundleID) {
        const std::string empty = commandScript(bundleID, "");
        const std::size_t cut = empty.find("\n        ") + 9;
        const std::string_view head = std::string_view(empty).substr(0, cut);
        const std::string_view tail = std::string_view(empty).substr(cut);
        if (source.size() <= head.size() + tail.size() || !source.starts_with(head) ||
            !source.ends_with(tail)) {
            return std::nullopt;
        }
        std::string line(source.substr(head.size(), source.size() - head.size() - tail.size()));
        if (line.find('\n') != std::string::npos) {
            return std::nullopt;
        }
        return line;
    }

    // What a script asks, when it is one of the two texts with a command the players know; none
    // for any other text.
    static std::optional<MediaScriptText> read(std::string_view source) {
        static constexpr std::string_view opening = "if application id \"";
        if (!source.starts_with(opening)) {
            return std::nullopt;
        }
        const std::size_t quote = source.find('"', opening.size());
        if (quote == std::string_view::npos) {
            return std::nullopt;
        }
        std::string bundleID(source.substr(opening.size(), quote - opening.size()));
        if (source == stateScript(bundleID)) {
            return MediaScriptText{Kind::state, std::move(bundleID), 0};
        }
        const auto line = command(source, bundleID);
        if (!line) {
            return std::nullopt;
        }
        if (*line == "playpause") {
            return MediaScriptText{Kind::playPause, std::move(bundleID), 0};
        }
        if (!line->starts_with(seekCommand)) {
            return std::nullopt;
        }
        // The control writes the position with two decimals and a point: "12.50", "0.00".
        const std::string_view number = std::string_view(*line).substr(seekCommand.size());
        const std::size_t point = number.find('.');
        auto digits = [](std::string_view text) {
            return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (point == std::string_view::npos || !digits(number.substr(0, point)) ||
            number.size() - point != 3 || !digits(number.substr(point + 1))) {
            return std::nullopt;
        }
        double seconds = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), seconds);
        if (error != std::errc{} || end != number.data() + number.size() ||
            !std::isfinite(seconds)) {
            return std::nullopt;
        }
        return MediaScriptText{Kind::setPosition, std::move(bundleID), seconds};
    }
};

}  // namespace vz
