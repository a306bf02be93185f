#pragma once

#include <array>
#include <string_view>

namespace vz {

// A meeting service used on the web: Google Meet or Microsoft Teams.
class BrowserMeetingService {
  public:
    enum Value { meet, teams };

    constexpr BrowserMeetingService(Value value = meet) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 2> allCases() { return {meet, teams}; }

    constexpr std::string_view displayName() const { return value_ == meet ? "Meet" : "Teams"; }

  private:
    Value value_;
};

}  // namespace vz
