/*
 * Wraps the four visual states of a strip key in a class that converts implicitly to and from its
 * enum, lists every case in enum order, and gives each case a string name.
 */
#pragma once

#include <array>
#include <string>

namespace vz {

// The visual state of one strip key.
class StripButtonState {
  public:
    enum Value { normal, hovered, pressed, disabled };

    // A default-constructed state is normal.
    constexpr StripButtonState(Value value = normal) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 4> allCases() {
        return {normal, hovered, pressed, disabled};
    }
    // The case's name.
    std::string rawValue() const {
        switch (value_) {
            case normal:
                return "normal";
            case hovered:
                return "hovered";
            case pressed:
                return "pressed";
            case disabled:
                return "disabled";
        }
        // Only reached for a value outside the enum, which falls back to the name of the default
        // state.
        return "normal";
    }

  private:
    Value value_;
};

}  // namespace vz
