#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// The live controls the strip can offer, in the order they are listed and shown.
class LiveControlKind {
  public:
    enum Value { nowPlaying, volume, zoom };

    constexpr LiveControlKind(Value value = nowPlaying) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 3> allCases() { return {nowPlaying, volume, zoom}; }

    // The case's name; `fromRaw` accepts exactly these texts, in this letter case.
    std::string rawValue() const;
    static std::optional<LiveControlKind> fromRaw(std::string_view raw);

    // The chip's title: "Now Playing", "Volume", "Zoom".
    std::string title() const;
    // The chip's symbol: "play.circle", "speaker.wave.2", "plus.magnifyingglass".
    std::string systemImage() const;

  private:
    Value value_;
};

}  // namespace vz
