/*
 * Wraps the three button commands in a class that converts implicitly to and from its enum, so
 * switches work as on a plain enum.
 */
#pragma once

#include <array>
#include <cstdint>

namespace vz {

// What a meeting button does.
class MeetingCommand {
  public:
    enum Value : std::uint8_t { toggleMic, toggleCamera, leave };

    constexpr MeetingCommand(Value value = toggleMic) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 3> allCases() { return {toggleMic, toggleCamera, leave}; }

  private:
    Value value_;
};

}  // namespace vz
