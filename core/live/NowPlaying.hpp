#pragma once

#include <optional>
#include <string>

#include "core/live/MediaPlayer.hpp"

namespace vz {

// What a music player plays: whether it plays, and where in how long a track (seconds, never
// negative; a duration of 0 when the player reports none). Where another app stands in for the
// player (on this desktop, whichever media player plays), `playerName` is that app's name, which
// the control shows in place of the player's.
struct NowPlaying {
    MediaPlayer player;
    bool isPlaying = false;
    double position = 0;
    double duration = 0;
    std::optional<std::string> playerName{};

    bool operator==(const NowPlaying&) const = default;
};

}  // namespace vz
