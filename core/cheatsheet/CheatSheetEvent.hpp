#pragma once

#include <cstdint>

#include "core/cheatsheet/CheatSheetModifiers.hpp"

namespace vz {

// One input to the cheat sheet's gesture. Times are seconds on the clock of input events.
struct CheatSheetEvent {
    enum class Kind : std::uint8_t {
        // The modifier keys changed; `modifiers` is the set now held.
        flags,
        // A key was pressed.
        keyDown,
        // A mouse button was pressed (also a scroll while the sheet is closed).
        mouseDown,
        // The timer the trigger asked for fired.
        tick,
    };

    Kind kind = Kind::tick;
    CheatSheetModifiers modifiers{};
    double at = 0;

    static constexpr CheatSheetEvent flags(CheatSheetModifiers held, double at) {
        return {Kind::flags, held, at};
    }
    static constexpr CheatSheetEvent keyDown(double at) { return {Kind::keyDown, {}, at}; }
    static constexpr CheatSheetEvent mouseDown(double at) { return {Kind::mouseDown, {}, at}; }
    static constexpr CheatSheetEvent tick(double at) { return {Kind::tick, {}, at}; }

    constexpr bool operator==(const CheatSheetEvent&) const = default;
};

}  // namespace vz
