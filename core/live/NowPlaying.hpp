#pragma once

#include "core/live/MediaPlayer.hpp"

namespace vz {

// What a music player plays: whether it plays, and where in how long a track (seconds, never
// negative; a duration of 0 when the player reports none).
struct NowPlaying {
    MediaPlayer player;
    bool isPlaying = false;
    double position = 0;
    double duration = 0;

    bool operator==(const NowPlaying&) const = default;
};

}  // namespace vz
