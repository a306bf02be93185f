#pragma once

#include <cstdint>

namespace vz {

// What the cheat sheet's gesture asks of its owner after an event.
struct CheatSheetOutput {
    enum class Kind : std::uint8_t {
        // Call back with a tick at `at` (an absolute time).
        schedule,
        // Nothing to do.
        none,
        // The gesture is complete: open the sheet if the gate allows.
        show,
        // Command was let go while the sheet was held open.
        commandReleased,
    };

    Kind kind = Kind::none;
    double at = 0;

    static constexpr CheatSheetOutput schedule(double at) { return {Kind::schedule, at}; }
    static constexpr CheatSheetOutput none() { return {Kind::none, 0}; }
    static constexpr CheatSheetOutput show() { return {Kind::show, 0}; }
    static constexpr CheatSheetOutput commandReleased() { return {Kind::commandReleased, 0}; }

    constexpr bool operator==(const CheatSheetOutput&) const = default;
};

}  // namespace vz
