#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// The music players the now-playing control can drive, in the order of preference. The raw value
// is the player's bundle id.
class MediaPlayer {
  public:
    enum Value { music, spotify };

    constexpr MediaPlayer(Value value = music) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 2> allCases() { return {music, spotify}; }

    // "com.apple.Music", "com.spotify.client"; `fromRaw` accepts exactly these.
    std::string bundleID() const;
    std::string rawValue() const { return bundleID(); }
    static std::optional<MediaPlayer> fromRaw(std::string_view bundleID);
    // "Music", "Spotify".
    std::string displayName() const;

  private:
    Value value_;
};

}  // namespace vz
