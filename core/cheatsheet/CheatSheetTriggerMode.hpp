#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// How the cheat sheet opens: holding Command, double-tapping it, or not at all.
class CheatSheetTriggerMode {
  public:
    enum Value { hold, doubleTap, off };

    constexpr CheatSheetTriggerMode(Value value = hold) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 3> allCases() { return {hold, doubleTap, off}; }
    static std::optional<CheatSheetTriggerMode> fromRaw(std::string_view raw);
    std::string rawValue() const;
    // The picker label.
    std::string title() const;

  private:
    Value value_;
};

}  // namespace vz
