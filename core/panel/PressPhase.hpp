#pragma once

#include <array>
#include <optional>

namespace vz {

// What a strip key shows of its latest press.
class PressPhase {
  public:
    enum Value { idle, pressed, success, failure };

    constexpr PressPhase(Value value = idle) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 4> allCases() { return {idle, pressed, success, failure}; }

    // Seconds the phase is held before it returns to idle: 0.25 for success, 0.3 for failure,
    // none for the others.
    constexpr std::optional<double> holdDuration() const {
        switch (value_) {
            case success:
                return 0.25;
            case failure:
                return 0.3;
            case idle:
            case pressed:
                return std::nullopt;
        }
        return std::nullopt;
    }

  private:
    Value value_;
};

}  // namespace vz
