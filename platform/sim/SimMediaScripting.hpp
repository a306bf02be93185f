#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/MediaScriptText.hpp"
#include "platform/api/MediaScripting.hpp"

namespace vz {

// Music players in memory, driven by the scripts of the now-playing control. It knows two script
// shapes, and answers nothing else:
//   the state script — the player's state, position and duration as "state|position|duration"
//   ("stopped|0|0" when the player does not run), and
//   the command script — "playpause" or "set player position to SECONDS" ("" when the player
//   does not run).
// Any other text, or a script to an app it does not know, fails with a syntax error (-2741).
// Each player answers in its own reply form: positions and durations as the player's locale
// writes reals (a comma as decimal separator when `decimalComma` is set), and durations in
// milliseconds when `durationInMilliseconds` is set (Spotify's form).
//
// Failure switches per player: not running, refusing this program's automation (`refusal`, an
// error number such as -1743), failing every script (`failing`), and a reply of its own
// (`reply`, for replies that do not parse).
//
// A playing track moves on with the clock it is given (seconds, any origin) and starts again at
// its end. Safe from any thread.
class SimMediaScripting final : public MediaScripting {
  public:
    using Clock = std::function<double()>;

    static constexpr std::int64_t syntaxError = MediaScriptText::syntaxError;
    static constexpr std::int64_t eventFailed = -10000;
    static constexpr std::int64_t notPermitted = -1743;
    static constexpr std::int64_t consentRequired = -1744;

    struct Track {
        std::string title;
        std::string artist;
        // Seconds.
        double duration = 0;
        bool operator==(const Track&) const = default;
    };

    struct Player {
        std::string bundleID;
        std::string name;
        bool running = false;
        bool playing = false;
        // Seconds into the track at `since` on the clock.
        double position = 0;
        std::optional<Track> track;
        bool decimalComma = false;
        bool durationInMilliseconds = false;
        std::optional<std::int64_t> refusal;
        bool failing = false;
        std::optional<std::string> reply;
        // The name of the program that stands in for the player, as `playerName` answers it.
        std::optional<std::string> standIn;
    };

    // Without a clock, the machine's monotonic clock.
    explicit SimMediaScripting(Clock clock = {});

    // Music (playing a track, its replies with a decimal comma) and Spotify (not running).
    static std::shared_ptr<SimMediaScripting> demo(Clock clock = {});

    // Music ("com.apple.Music", durations in seconds) and Spotify ("com.spotify.client",
    // durations in milliseconds), neither running, without a track.
    static Player music();
    static Player spotify();

    // Adds or replaces the player with that bundle id.
    void add(Player player);
    // A copy of the player with the position as it is now; none when there is no such player.
    std::optional<Player> player(const std::string& bundleID) const;
    // Edits the player in place (position as it is now); false when there is no such player.
    bool change(const std::string& bundleID, const std::function<void(Player&)>& edit);

    // Every script run so far, in order, and the commands of command scripts among them.
    std::vector<std::string> scripts() const;
    std::vector<std::string> commands() const;

    bool isRunning(const std::string& bundleID) const override;
    Result run(const std::string& source) override;
    std::optional<std::string> playerName(const std::string& bundleID) const override;

    // The two script shapes for a bundle id, as the players recognise them.
    static std::string stateScript(const std::string& bundleID);
    static std::string commandScript(const std::string& bundleID, const std::string& command);

  private:
    // Brings the playing positions up to now.
    void settle(double now);
    double now() const;
    std::string stateReply(const Player& player) const;
    Result command(Player& player, const std::string& command);

    Clock clock_;
    mutable std::mutex mutex_;
    std::map<std::string, Player> players_;
    double settled_ = 0;
    std::vector<std::string> scripts_;
    std::vector<std::string> commands_;
};

}  // namespace vz
