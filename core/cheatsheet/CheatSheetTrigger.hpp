#pragma once

#include <cstdint>
#include <optional>

#include "core/cheatsheet/CheatSheetEvent.hpp"
#include "core/cheatsheet/CheatSheetOutput.hpp"
#include "core/cheatsheet/CheatSheetTriggerMode.hpp"

namespace vz {

// The Command-key gesture that opens the cheat sheet: holding Command alone for a second, or
// tapping it twice, as the mode says. A plain state machine: it turns modifier changes, key and
// mouse presses and the ticks it asked for into requests, and has no side effects. Times are
// seconds on one monotonic clock, the clock of input events.
class CheatSheetTrigger {
  public:
    // How long Command is held before the sheet opens, and the most time between the presses
    // and releases of a double tap (both inclusive).
    static constexpr double holdDelay = 1.0;
    static constexpr double tapWindow = 0.35;

    struct Phase {
        enum class Kind : std::uint8_t {
            // Hold: Command alone is down since `at`.
            holding,
            // Double tap: the first press at `at`, its release at `at`, the second press at `at`.
            firstDown,
            firstUp,
            secondDown,
            // Waiting for a fresh Command press.
            idle,
            // The gesture was spoilt: waiting until every modifier is let go.
            cancelled,
            // Hold: the sheet was asked to show and Command is still down.
            shown,
        };
        Kind kind = Kind::idle;
        double at = 0;

        static constexpr Phase holding(double since) { return {Kind::holding, since}; }
        static constexpr Phase firstDown(double at) { return {Kind::firstDown, at}; }
        static constexpr Phase firstUp(double at) { return {Kind::firstUp, at}; }
        static constexpr Phase secondDown(double at) { return {Kind::secondDown, at}; }
        static constexpr Phase idle() { return {Kind::idle, 0}; }
        static constexpr Phase cancelled() { return {Kind::cancelled, 0}; }
        static constexpr Phase shown() { return {Kind::shown, 0}; }

        constexpr bool operator==(const Phase&) const = default;
    };

    explicit CheatSheetTrigger(CheatSheetTriggerMode mode = CheatSheetTriggerMode::hold)
        : mode_(mode) {}

    CheatSheetTriggerMode mode() const { return mode_; }
    // A different mode starts over from idle; the gesture's start is kept.
    void setMode(CheatSheetTriggerMode mode);

    const Phase& phase() const { return phase_; }
    // When the first Command press of the current or last gesture happened.
    const std::optional<double>& gestureStart() const { return gestureStart_; }
    bool isHoldingOpen() const { return phase_.kind == Phase::Kind::shown; }

    // One step of the gesture.
    CheatSheetOutput handle(const CheatSheetEvent& event);
    // The sheet closed, or an opening was refused or given up: a shown sheet's gesture waits
    // for every modifier to be let go before the next one.
    void sheetClosed();

    bool operator==(const CheatSheetTrigger&) const = default;

  private:
    CheatSheetOutput hold(const CheatSheetEvent& event);
    CheatSheetOutput doubleTap(const CheatSheetEvent& event);

    CheatSheetTriggerMode mode_;
    Phase phase_ = Phase::idle();
    std::optional<double> gestureStart_;
};

}  // namespace vz
