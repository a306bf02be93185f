#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// Where a recorded run came from. The sources differ only in the run dates a record keeps: a run
// from the cheat sheet (`search`) and a press on the strip (`strip`) keep their dates; a command
// picked from the app's full list (`pick`) or added from search or the cheat sheet (`pin`) does
// not. Stored as its raw string.
class UsageSource {
  public:
    enum Value { search, pick, strip, pin };

    constexpr UsageSource(Value value = search) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 4> allCases() { return {search, pick, strip, pin}; }
    static std::optional<UsageSource> fromRaw(std::string_view raw);
    std::string rawValue() const;

  private:
    Value value_;
};

}  // namespace vz
