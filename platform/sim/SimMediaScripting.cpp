/*
 * Keeps simulated music players in a map keyed by bundle id and answers scripts against them under
 * one mutex. Every entry point that reads or changes positions first calls `settle` with the
 * clock's reading, which advances each playing track by the time since the last settle and wraps
 * it at the track's end. `run` logs the script and finds the first player whose state or command
 * script matches. It then applies that player's failure switches and builds a state reply or
 * carries out the command. Reals are written and parsed with `to_chars`/`from_chars`, and the
 * comma is swapped in afterwards.
 */
#include "platform/sim/SimMediaScripting.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

#include "platform/api/MediaScriptText.hpp"

namespace vz {

namespace {

// Seconds since the steady clock's own epoch; only differences matter, because `settle` works from
// elapsed time.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A real number as a player's scripting writes it as text: up to three decimals, at least one,
// with the player's decimal separator.
std::string realText(double value, bool decimalComma) {
    std::array<char, 64> buffer{};
    // Fixed with three decimals: 47.5 becomes "47.500" and 1/3 becomes "0.333".
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 3);
    // A formatting failure answers "0" rather than a partial text.
    if (error != std::errc{}) {
        return "0";
    }
    std::string text(buffer.data(), end);
    // Drops trailing zeros but keeps the one right after the point: "47.500" becomes "47.5",
    // "214.000" becomes "214.0".
    while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') {
        text.pop_back();
    }
    // The swap happens after formatting, so "47.5" becomes "47,5" for a player with a decimal
    // comma.
    if (decimalComma) {
        for (char& c : text) {
            if (c == '.') {
                c = ',';
            }
        }
    }
    return text;
}

// Accepts only text that is wholly one finite number; "12.5s", an empty text, "inf" and "nan" all
// give none.
std::optional<double> number(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// `clock_` is declared before `settled_`, so it is set before `settled_` reads it. An empty clock
// falls back to the steady clock, and positions start moving from construction.
SimMediaScripting::SimMediaScripting(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(steadySeconds)), settled_(clock_()) {}

SimMediaScripting::Player SimMediaScripting::music() {
    Player player;
    player.bundleID = "com.apple.Music";
    player.name = "Music";
    return player;
}

SimMediaScripting::Player SimMediaScripting::spotify() {
    Player player;
    player.bundleID = "com.spotify.client";
    player.name = "Spotify";
    player.durationInMilliseconds = true;
    return player;
}

// Music answers "playing|47,5|214,6" at first; Spotify does not run and answers "stopped|0|0".
std::shared_ptr<SimMediaScripting> SimMediaScripting::demo(Clock clock) {
    auto scripting = std::make_shared<SimMediaScripting>(std::move(clock));
    Player musicPlayer = music();
    musicPlayer.running = true;
    musicPlayer.playing = true;
    musicPlayer.position = 47.5;
    musicPlayer.decimalComma = true;
    musicPlayer.track = Track{"Harbour Lights", "The Quiet Ferries", 214.6};
    scripting->add(std::move(musicPlayer));
    scripting->add(spotify());
    return scripting;
}

double SimMediaScripting::now() const {
    return clock_();
}

// A reading earlier than the last settle adds nothing and does not move `settled_` back. Example:
// a 214.6 s track at 210 with 10 s elapsed reaches 220 and wraps to 5.4. A zero duration never
// wraps.
void SimMediaScripting::settle(double now) {
    const double elapsed = std::max(0.0, now - settled_);
    settled_ = std::max(settled_, now);
    for (auto& [id, player] : players_) {
        if (!player.running || !player.playing || !player.track) {
            continue;
        }
        const double duration = player.track->duration;
        player.position += elapsed;
        if (duration > 0 && player.position >= duration) {
            player.position = std::fmod(player.position, duration);
        }
    }
}

void SimMediaScripting::add(Player player) {
    std::lock_guard lock(mutex_);
    // Settles first, so the other players reach the present before the new player's position
    // starts counting from this moment.
    settle(now());
    // The id is copied out before `player` is moved from.
    std::string id = player.bundleID;
    players_[id] = std::move(player);
}

std::optional<SimMediaScripting::Player> SimMediaScripting::player(
    const std::string& bundleID) const {
    std::lock_guard lock(mutex_);
    // Settling changes positions, so this const reader casts away const to do it under the lock.
    auto* self = const_cast<SimMediaScripting*>(this);
    self->settle(now());
    auto found = players_.find(bundleID);
    if (found == players_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool SimMediaScripting::change(const std::string& bundleID,
                               const std::function<void(Player&)>& edit) {
    std::lock_guard lock(mutex_);
    settle(now());
    auto found = players_.find(bundleID);
    if (found == players_.end()) {
        return false;
    }
    // The edit runs while the lock is held, so it must not call back into this object.
    edit(found->second);
    return true;
}

std::vector<std::string> SimMediaScripting::scripts() const {
    std::lock_guard lock(mutex_);
    return scripts_;
}

std::vector<std::string> SimMediaScripting::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

// Neither this nor `playerName` settles, because neither reads positions.
bool SimMediaScripting::isRunning(const std::string& bundleID) const {
    std::lock_guard lock(mutex_);
    auto found = players_.find(bundleID);
    return found != players_.end() && found->second.running;
}

std::optional<std::string> SimMediaScripting::playerName(const std::string& bundleID) const {
    std::lock_guard lock(mutex_);
    auto found = players_.find(bundleID);
    // Answers the player's `standIn`, which stays none unless a test sets it.
    return found != players_.end() ? found->second.standIn : std::nullopt;
}

std::string SimMediaScripting::stateScript(const std::string& bundleID) {
    return MediaScriptText::stateScript(bundleID);
}

std::string SimMediaScripting::commandScript(const std::string& bundleID,
                                             const std::string& command) {
    return MediaScriptText::commandScript(bundleID, command);
}

// Order matters: a stopped player answers "stopped|0|0" even with its own `reply` set, and so does
// a running one without a track. For Spotify a 214.6 s track gives "214600" as its duration.
std::string SimMediaScripting::stateReply(const Player& player) const {
    if (!player.running) {
        return "stopped|0|0";
    }
    if (player.reply) {
        return *player.reply;
    }
    if (!player.track) {
        return "stopped|0|0";
    }
    const double duration = player.track->duration;
    const std::string durationText = player.durationInMilliseconds
                                         ? std::to_string(std::llround(duration * 1000))
                                         : realText(duration, player.decimalComma);
    return std::string(player.playing ? "playing" : "paused") + "|" +
           realText(player.position, player.decimalComma) + "|" + durationText;
}

SimMediaScripting::Result SimMediaScripting::command(Player& player, const std::string& command) {
    static const std::string seek = "set player position to ";
    // Toggling needs a running player with a track; otherwise the command still succeeds with an
    // empty reply.
    if (command == "playpause") {
        if (player.running && player.track) {
            player.playing = !player.playing;
        }
        return std::optional<std::string>("");
    }
    if (command.starts_with(seek)) {
        // The number is checked before the running state, so a bad seek fails with a syntax error
        // even for a stopped player.
        auto seconds = number(std::string_view(command).substr(seek.size()));
        if (!seconds) {
            return unexpected(ScriptError{syntaxError});
        }
        if (player.running && player.track) {
            // Seeking stays within the track: 300 on a 214.6 s track lands at 214.6, and −5 lands
            // at 0.
            player.position = std::clamp(*seconds, 0.0, std::max(player.track->duration, 0.0));
        }
        return std::optional<std::string>("");
    }
    return unexpected(ScriptError{syntaxError});
}

SimMediaScripting::Result SimMediaScripting::run(const std::string& source) {
    std::lock_guard lock(mutex_);
    settle(now());
    // Every script is logged, whether it matches or not.
    scripts_.push_back(source);
    // Players are tried in bundle-id order and the first match answers; a script that matches no
    // player falls through to a syntax error.
    for (auto& [id, player] : players_) {
        const bool isState = source == stateScript(id);
        const auto commandText = isState ? std::nullopt : MediaScriptText::command(source, id);
        if (!isState && !commandText) {
            continue;
        }
        if (commandText) {
            // A command is logged before the failure switches are checked, so refused and failed
            // commands still appear in `commands()`.
            commands_.push_back(*commandText);
        }
        // Refusal and failure apply only while the player runs, and refusal wins when both are
        // set.
        if (player.running && player.refusal) {
            return unexpected(ScriptError{*player.refusal});
        }
        if (player.running && player.failing) {
            return unexpected(ScriptError{eventFailed});
        }
        if (isState) {
            return std::optional<std::string>(stateReply(player));
        }
        return command(player, *commandText);
    }
    return unexpected(ScriptError{syntaxError});
}

}  // namespace vz
