/*
 * Maps the two player cases to their bundle ids and display names, and a bundle id back to its
 * case.
 */
#include "core/live/MediaPlayer.hpp"

namespace vz {

std::string MediaPlayer::bundleID() const {
    // Any case other than the second maps to the first player's id.
    return value_ == spotify ? "com.spotify.client" : "com.apple.Music";
}

// An unknown or differently cased id matches no case and yields none.
std::optional<MediaPlayer> MediaPlayer::fromRaw(std::string_view bundleID) {
    for (Value value : allCases()) {
        if (MediaPlayer(value).bundleID() == bundleID) {
            return MediaPlayer(value);
        }
    }
    return std::nullopt;
}

std::string MediaPlayer::displayName() const {
    return value_ == spotify ? "Spotify" : "Music";
}

}  // namespace vz
