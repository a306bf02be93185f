#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/base/MainLoop.hpp"
#include "core/base/SerialQueue.hpp"
#include "core/live/MediaPlayer.hpp"
#include "core/live/NowPlaying.hpp"
#include "core/live/ScriptOutcome.hpp"
#include "platform/api/MediaScripting.hpp"

namespace vz {

// Reads and drives the track of Music or Spotify through scripts run in this process. It picks
// the player (Music before Spotify, skipping one that does not run or that refused this program's
// automation), builds the scripts, and reads the state reply. A refusal is remembered for the
// life of the service: that player is never asked again.
//
// Every operation — choosing the player, running its script, noting a refusal — runs on the
// service's serial queue, one at a time in the order asked, never on the main thread; the answer
// comes back on the main loop. Nothing is retried or logged. A service made without a scripting
// back end finds no player.
class NowPlayingService {
  public:
    static constexpr std::string_view queueLabel = "app.vuviduzo.applescript";
    // The longest player name the now-playing row shows, in characters.
    static constexpr std::size_t maxPlayerNameLength = 32;

    NowPlayingService(std::shared_ptr<MediaScripting> scripting, MainLoop& loop);
    // Lets the scripts already asked for finish (their answers still reach the main loop).
    ~NowPlayingService();
    NowPlayingService(const NowPlayingService&) = delete;
    NowPlayingService& operator=(const NowPlayingService&) = delete;

    // The player to drive now; none when no player qualifies. Runs no script.
    void availablePlayer(std::function<void(std::optional<MediaPlayer>)> done);
    // The chosen player's state, with the name of the app standing in for it, if any; none
    // without a player, on a refusal, a failed script or a reply that does not read.
    void state(std::function<void(std::optional<NowPlaying>)> done);
    // Toggles playback; true when the command ran.
    void playPause(std::function<void(bool)> done = {});
    // Moves to a position in seconds (a negative one counts as 0); true when the command ran.
    void seek(double seconds, std::function<void(bool)> done = {});

    // The players that refused so far. Waits for the queue: main thread only.
    std::set<MediaPlayer::Value> deniedPlayers();
    // The queue the scripts run on (tests wait on it).
    SerialQueue& queue() { return queue_; }

    // The script that reads a player's state, position and duration as
    // "state|position|duration" ("stopped|0|0" when the player does not run).
    static std::string stateScript(MediaPlayer player);
    // The script that sends one command line to a player when it runs.
    static std::string commandScript(MediaPlayer player, std::string_view command);
    // "set player position to " and the position, at least 0, with two decimals and a point.
    static std::string seekCommand(double seconds);

    // Reads a state reply: three pieces split at "|", each trimmed of spaces and tabs, a comma
    // read as a decimal point, the two numbers read strictly; Spotify's duration is in
    // milliseconds. None when the reply does not read.
    static std::optional<NowPlaying> parse(std::string_view text, MediaPlayer player);
    // A time as "m:ss", or "h:mm:ss" from an hour on; a negative, infinite, not-a-number or
    // unrepresentably large time reads as 0:00.
    static std::string clock(double seconds);
    // clock(position) + " / " + clock(duration).
    static std::string timeText(double position, double duration);

  private:
    // On the queue.
    std::optional<MediaPlayer> choosePlayer() const;
    ScriptOutcome runScript(MediaPlayer player, const std::string& source);
    std::optional<NowPlaying> readState();
    bool send(const std::string& command);

    std::shared_ptr<MediaScripting> scripting_;
    // Read and written on the queue only.
    std::set<MediaPlayer::Value> denied_;
    // Last: stopped (its work finished) before the rest goes.
    SerialQueue queue_;
};

}  // namespace vz
