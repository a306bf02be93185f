#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// Where the strip opens: at the top centre (under the notch or the menu bar) or at the bottom
// centre (above the Dock). Stored as its raw string.
class StripPosition {
  public:
    enum Value { top, bottom };

    constexpr StripPosition(Value value = top) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 2> allCases() { return {top, bottom}; }
    static std::optional<StripPosition> fromRaw(std::string_view raw);
    std::string rawValue() const;
    std::string title() const;
    // Where it opens; `anyNotch`: whether a display here has a notch to open under.
    std::string help(bool anyNotch = true) const;
    // Only a strip at the top can open from the notch.
    bool opensFromNotch() const { return value_ == top; }

  private:
    Value value_;
};

}  // namespace vz
