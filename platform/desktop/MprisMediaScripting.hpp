#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/MediaScripting.hpp"

namespace vz {

// The music players of this desktop: the media players on the session bus (the MPRIS interface,
// services named "org.mpris.MediaPlayer2.*"), driven through the two scripts the now-playing
// control sends (MediaScriptText). It answers exactly those texts, as the players they name would:
// the state script with "state|position|duration" from the player's PlaybackStatus, Position
// and Metadata (its "mpris:length"), the command script by PlayPause or SetPosition (Seek when
// the track has no id); any other text fails with the syntax error's number.
//
// The two bundle ids the control knows map to the players here: Spotify's
// ("com.spotify.client") to the player Spotify puts on the bus (named "spotify", or whose desktop
// entry is Spotify's); Music's ("com.apple.Music") to any other player — the one it last spoke
// to while that one still runs and is playing, or nothing else plays; else the first that plays;
// else the first by bus name. Spotify's durations are answered in milliseconds, the others' in
// seconds, as those two players answer. A player that is not there answers as the scripts do for
// an app that does not run ("stopped|0|0", and "" for a command).
//
// The bus refusing a call (AccessDenied) answers the number of a refused script (-1743); any
// other failure, and a player that does not answer within `callTimeout` seconds, fails without
// a number. Every call blocks its caller (the now-playing service's queue, never the main
// thread); calls are made one at a time.
//
// A player that does not answer cannot pile up calls: the bus keeps every unanswered call
// pending (the session bus never times one out) and refuses all calls of a connection once
// 50,000 are. A call is sent to the owner of a player name (the unique name of the connection
// that holds it), and what is known of calls and pauses belongs to that owner, so a player that
// takes fresh names is still the one player, and a name handed on to another owner is asked
// of the new owner at once. An owner has at most one call in flight (its names asked the same
// question share it), asked without a time limit of its own and only waited for `callTimeout`
// seconds; an owner whose call is still in flight is not asked again, and while it does not
// answer none of its names is a player. Once that call has ended (answered late, failed, or
// ended by the bus when the owner left) the owner is asked again only after a pause that starts
// at `firstPause` seconds and doubles, up to `longestPause`, each time it again does not answer
// in time; an answer in time ends the pause. At most `mostCallsHeld` calls are held in all:
// a round of questions that would pass that closes the connection first, so that the bus
// forgets the calls held on it, and asks the owners that answered last time before the others.
class MprisMediaScripting final : public MediaScripting {
  public:
    static constexpr std::string_view musicBundleID = "com.apple.Music";
    static constexpr std::string_view spotifyBundleID = "com.spotify.client";
    static constexpr std::string_view servicePrefix = "org.mpris.MediaPlayer2.";
    static constexpr std::int64_t notPermitted = -1743;
    static constexpr double callTimeout = 1.0;
    static constexpr double firstPause = 5.0;
    static constexpr double longestPause = 300.0;
    static constexpr std::size_t mostCallsHeld = 256;
    // Monotonic seconds, for the pauses.
    using Now = std::function<double()>;

    // A media player on the bus.
    struct Player {
        // Its bus name, "org.mpris.MediaPlayer2." and the player's own.
        std::string service;
        // "Playing", "Paused" or "Stopped" (empty when it did not say).
        std::string status;
        // Its desktop entry's id and its name, when it gave them.
        std::string desktopEntry;
        std::string identity;
        bool operator==(const Player&) const = default;
    };

    // Over the session bus; `now` tells the pauses' time (the machine's monotonic clock when
    // none is given).
    explicit MprisMediaScripting(Now now = {});
    ~MprisMediaScripting() override;
    MprisMediaScripting(const MprisMediaScripting&) = delete;
    MprisMediaScripting& operator=(const MprisMediaScripting&) = delete;

    bool isRunning(const std::string& bundleID) const override;
    Result run(const std::string& source) override;
    // The player's own name (its Identity), from the player the last script to that id reached.
    std::optional<std::string> playerName(const std::string& bundleID) const override;

    // The players on the bus that answer, in the order of their bus names.
    std::vector<Player> players() const;
    // The calls to players that were sent and have not ended yet: at most one per owner, and
    // at most `mostCallsHeld`.
    std::size_t callsInFlight() const;

    // The player that answers for a bundle id (its service), given the players in bus-name order
    // and the one Music's id was answered by last; none when no player qualifies.
    static std::optional<std::string> choose(const std::vector<Player>& players,
                                             std::string_view bundleID,
                                             const std::optional<std::string>& last);
    // Whether the player is Spotify's.
    static bool isSpotify(const Player& player);

  private:
    struct Bus;

    // The players, with the lock held.
    std::vector<Player> listPlayers() const;
    // The player for a bundle id now, remembered for Music's id.
    std::optional<Player> playerFor(std::string_view bundleID) const;
    Result state(const Player& player, bool milliseconds) const;
    Result playPause(const Player& player) const;
    Result setPosition(const Player& player, double seconds) const;

    mutable std::mutex mutex_;
    mutable std::optional<std::string> lastMusic_;
    // The player each bundle id was last answered by.
    mutable std::map<std::string, Player> lastChosen_;
    std::unique_ptr<Bus> bus_;
};

}  // namespace vz
