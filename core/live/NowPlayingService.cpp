/*
 * Runs player scripts on a serial queue and hands results to callbacks. Each operation picks the
 * first running, non-denied player in preference order, runs a state or command script for it, and
 * for reads parses the reply into `NowPlaying` and adds the player's shown name. A player whose
 * script is denied goes into `denied_` and is skipped from then on; `denied_` is written on
 * `queue_`, so `deniedPlayers` reads it through a synchronous call. Static helpers build script
 * texts and format positions as clock text.
 */
#include "core/live/NowPlayingService.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/base/Text.hpp"
#include "platform/api/MediaScriptText.hpp"

namespace vz {

namespace {

// The whole text as a 64-bit floating-point number, or none: no white space, no junk on either
// side, not empty. A leading "+" is allowed, as the platform's conversion allows it.
std::optional<double> strictNumber(std::string_view text) {
    // A single leading '+' is dropped because `from_chars` rejects it; "+-1" or "++1" keep it and
    // fail, while "+1.5" gives 1.5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partial parse fails too: "12abc" stops at 'a' and yields none.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

double notNegative(double value) {
    return value >= 0 ? value : 0;  // not-a-number fails the test too
}

}  // namespace

NowPlayingService::NowPlayingService(std::shared_ptr<MediaScripting> scripting, MainLoop& loop)
    : scripting_(std::move(scripting)), queue_(std::string(queueLabel), loop) {}

NowPlayingService::~NowPlayingService() = default;

// ---- Scripts -----------------------------------------------------------------------------------

// The texts live with the scripting interface, whose back ends that are no script interpreter
// recognise exactly these.
std::string NowPlayingService::stateScript(MediaPlayer player) {
    return MediaScriptText::stateScript(player.bundleID());
}

std::string NowPlayingService::commandScript(MediaPlayer player, std::string_view command) {
    return MediaScriptText::commandScript(player.bundleID(), command);
}

std::string NowPlayingService::seekCommand(double seconds) {
    // Not `printf`: the process's locale may write a decimal comma, and the script needs a point.
    const double position = seconds > 0 ? seconds : 0;
    std::array<char, 64> buffer{};
    // Fixed with two decimals: 83.456 becomes "83.46".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), position,
                                            std::chars_format::fixed, 2);
    // A number too long for the buffer is sent as "0.00".
    const std::string number = error == std::errc{} ? std::string(buffer.data(), end) : "0.00";
    return std::string(MediaScriptText::seekCommand) + number;
}

// ---- Reading -----------------------------------------------------------------------------------

std::optional<NowPlaying> NowPlayingService::parse(std::string_view text, MediaPlayer player) {
    // Splits on '|' into trimmed pieces with commas turned into points: "playing | 12,5 | 200"
    // gives "playing", "12.5", "200".
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // With no bar left, `bar` is npos, so the piece runs to the end of the text.
        std::string piece = Text::trimmingWhitespace(text.substr(start, bar - start));
        for (char& c : piece) {
            if (c == ',') {
                c = '.';
            }
        }
        pieces.push_back(std::move(piece));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    // Exactly state, position and duration are needed; an empty reply gives one piece and so none.
    if (pieces.size() != 3) {
        return std::nullopt;
    }
    const auto position = strictNumber(pieces[1]);
    auto duration = strictNumber(pieces[2]);
    if (!position || !duration) {
        return std::nullopt;
    }
    // This player reports the duration in milliseconds: 215000 becomes 215 seconds.
    if (player == MediaPlayer::spotify) {
        *duration /= 1000;
    }
    // Any state other than "playing", in any case, counts as not playing; negative numbers become
    // 0.
    return NowPlaying{
        .player = player,
        .isPlaying = Text::lowercased(pieces[0]) == "playing",
        .position = notNegative(*position),
        .duration = notNegative(*duration),
    };
}

std::string NowPlayingService::clock(double seconds) {
    // 2^63: from here on a whole number of seconds no longer fits 64 bits.
    constexpr double limit = 9223372036854775808.0;
    // Negative, infinite, not-a-number or too large values show as "0:00"; the limit keeps the
    // cast defined.
    const double value = seconds >= 0 && std::isfinite(seconds) && seconds < limit ? seconds : 0;
    // Fractions are cut off: 125.9 seconds count as 125.
    const auto total = static_cast<long long>(value);
    std::array<char, 64> buffer{};
    // Under an hour minutes are not padded, 125 gives "2:05"; from an hour on, 3725 gives
    // "1:02:05".
    if (total < 3600) {
        std::snprintf(buffer.data(), buffer.size(), "%lld:%02lld", total / 60, total % 60);
    } else {
        std::snprintf(buffer.data(), buffer.size(), "%lld:%02lld:%02lld", total / 3600,
                      (total / 60) % 60, total % 60);
    }
    return buffer.data();
}

std::string NowPlayingService::timeText(double position, double duration) {
    return clock(position) + " / " + clock(duration);
}

// ---- Operations --------------------------------------------------------------------------------

std::optional<MediaPlayer> NowPlayingService::choosePlayer() const {
    // Without a scripting interface no player is chosen, so reads answer none and commands false.
    if (!scripting_) {
        return std::nullopt;
    }
    for (MediaPlayer::Value player : MediaPlayer::allCases()) {
        // A denied or quit preferred player falls through to the next running one.
        if (!denied_.contains(player) && scripting_->isRunning(MediaPlayer(player).bundleID())) {
            return MediaPlayer(player);
        }
    }
    return std::nullopt;
}

ScriptOutcome NowPlayingService::runScript(MediaPlayer player, const std::string& source) {
    ScriptOutcome outcome = ScriptOutcome::of(scripting_->run(source));
    // Nothing here removes a player from `denied_`, so it is not scripted again by this service.
    if (outcome.kind == ScriptOutcome::Kind::denied) {
        denied_.insert(player);
    }
    return outcome;
}

std::optional<NowPlaying> NowPlayingService::readState() {
    const auto player = choosePlayer();
    if (!player) {
        return std::nullopt;
    }
    // The player is chosen anew for each read, so one that quits between polls is replaced by the
    // next running one.
    const ScriptOutcome outcome = runScript(*player, stateScript(*player));
    if (outcome.kind != ScriptOutcome::Kind::success) {
        return std::nullopt;
    }
    auto state = parse(outcome.text, *player);
    if (state) {
        // The name comes from another program: one clean line, as long as a row title can be.
        if (const auto name = scripting_->playerName(player->bundleID())) {
            // Cut to one line of at most `maxPlayerNameLength`; an empty result leaves
            // `playerName` unset.
            std::string shown = Text::displayLine(*name, maxPlayerNameLength);
            if (!shown.empty()) {
                state->playerName = std::move(shown);
            }
        }
    }
    return state;
}

bool NowPlayingService::send(const std::string& command) {
    const auto player = choosePlayer();
    if (!player) {
        return false;
    }
    // The player is chosen per command, so it may differ from the one last read.
    return runScript(*player, commandScript(*player, command)).kind == ScriptOutcome::Kind::success;
}

void NowPlayingService::availablePlayer(std::function<void(std::optional<MediaPlayer>)> done) {
    // `choosePlayer` runs on the queue; `done` gets its result through the queue's answer path.
    queue_.async([this] { return choosePlayer(); }, std::move(done));
}

void NowPlayingService::state(std::function<void(std::optional<NowPlaying>)> done) {
    queue_.async([this] { return readState(); }, std::move(done));
}

void NowPlayingService::playPause(std::function<void(bool)> done) {
    queue_.async([this] { return send("playpause"); },
                 [done = std::move(done)](bool ran) {
                     if (done) {
                         done(ran);
                     }
                 });
}

void NowPlayingService::seek(double seconds, std::function<void(bool)> done) {
    // The command text is built on the calling thread and captured into the queued work.
    queue_.async([this, command = seekCommand(seconds)] { return send(command); },
                 [done = std::move(done)](bool ran) {
                     if (done) {
                         done(ran);
                     }
                 });
}

std::set<MediaPlayer::Value> NowPlayingService::deniedPlayers() {
    std::set<MediaPlayer::Value> out;
    // Copied inside `sync` so the read happens on the queue that writes `denied_`.
    queue_.sync([&] { out = denied_; });
    return out;
}

}  // namespace vz
