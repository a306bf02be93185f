#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// Which displays show the strip. Stored as its raw string.
class StripScreenChoice {
  public:
    enum Value { builtIn, main, mouse, all };

    constexpr StripScreenChoice(Value value = builtIn) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 4> allCases() { return {builtIn, main, mouse, all}; }
    static std::optional<StripScreenChoice> fromRaw(std::string_view raw);
    std::string rawValue() const;
    // The choice's name and what it does. `anyNotch` says whether a display here has a notch:
    // without one the built-in choice is named for the displays it picks, and the texts say
    // what the strip does on them.
    std::string title(bool anyNotch = true) const;
    std::string help(bool anyNotch = true) const;

  private:
    Value value_;
};

}  // namespace vz
