#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "core/accessibility/PressResult.hpp"
#include "core/panel/PressPhase.hpp"

namespace vz {

// The press flash of a strip button as a time-driven state machine: a pressed look while the
// command is on its way, then a short success or failure flash, then the normal look. It holds no
// timer; times are seconds on the monotonic clock (`Clock::monotonic()`), passed in with every
// call, so that setting the wall clock back never leaves a key flashing.
struct PressFeedback {
    // How a press ended.
    enum class Outcome { done, failed, unconfirmed };
    // A menu press's result as press feedback: pressed is done, unconfirmed stays unconfirmed,
    // everything else failed.
    static Outcome outcome(PressResult result);

    static constexpr double successDuration = 0.25;
    static constexpr double failureDuration = 0.3;
    // The pressed look ends by then when no answer has come.
    static constexpr double maxHeldDuration = 0.4;
    static constexpr double hideDelayAfterSuccess = 0.12;
    static constexpr double distantPast = -std::numeric_limits<double>::infinity();

    PressPhase phase = PressPhase::idle;
    // The number of the latest press; an answer for an older press is ignored.
    std::int64_t token = 0;
    double phaseStarted = distantPast;

    // Starts a press and returns its token.
    std::int64_t begin(double now);
    void finish(std::int64_t token, bool succeeded, double now);
    void finish(std::int64_t token, Outcome outcome, double now);
    // Drops the press without a flash.
    void cancel(std::int64_t token);
    // The phase to draw: a press unanswered for 0.399 s looks idle, though a late answer still
    // flashes.
    PressPhase visiblePhase(double now) const;
    // When the pressed look ends if no answer comes.
    std::optional<double> heldEnds() const;
    // When the current success or failure flash ends.
    std::optional<double> flashEnds() const;
    // Ends a flash whose time is over; true when the phase changed.
    bool tick(double now);

    bool operator==(const PressFeedback&) const = default;
};

}  // namespace vz
