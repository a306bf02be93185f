/*
 * Runs one button's press feedback. begin numbers a press and shows the pressed look. finish turns
 * it into a success or failure flash, or back to idle. tick ends a flash once its time is over. An
 * answer carrying an older token than the latest begin changes nothing. heldEnds and flashEnds
 * give the times to wake up for.
 */
#include "core/panel/PressFeedback.hpp"

namespace vz {

PressFeedback::Outcome PressFeedback::outcome(PressResult result) {
    switch (result) {
        case PressResult::pressed:
            return Outcome::done;
        case PressResult::unconfirmed:
            return Outcome::unconfirmed;
        case PressResult::notFound:
        case PressResult::disabled:
        case PressResult::failed:
            return Outcome::failed;
    }
    // Reached only for a value outside the listed cases.
    return Outcome::failed;
}

namespace {

// The pressed look ends a millisecond before `maxHeldDuration`, so that the wake-up set for
// `heldEnds` always finds it over.
constexpr double heldLookEnds = 0.399;

}  // namespace

std::int64_t PressFeedback::begin(double now) {
    token += 1;
    phase = PressPhase::pressed;
    phaseStarted = now;
    return token;
}

void PressFeedback::finish(std::int64_t pressToken, bool succeeded, double now) {
    finish(pressToken, succeeded ? Outcome::done : Outcome::failed, now);
}

void PressFeedback::finish(std::int64_t pressToken, Outcome outcome, double now) {
    // Only the latest press, while still pressed, takes an answer, so a repeated finish or one
    // after cancel does nothing.
    if (pressToken != token || phase != PressPhase::pressed) {
        return;
    }
    switch (outcome) {
        case Outcome::done:
            phase = PressPhase::success;
            break;
        case Outcome::failed:
            phase = PressPhase::failure;
            break;
        case Outcome::unconfirmed:
            // Unconfirmed drops straight to idle with no flash.
            phase = PressPhase::idle;
            break;
    }
    phaseStarted = now;
}

void PressFeedback::cancel(std::int64_t pressToken) {
    if (pressToken == token) {
        phase = PressPhase::idle;
    }
}

PressPhase PressFeedback::visiblePhase(double now) const {
    if (phase == PressPhase::pressed) {
        // For example, a press begun at 10.0 looks pressed until 10.399 and idle after that, so
        // the wake-up at 10.4 finds it over.
        return now - phaseStarted < heldLookEnds ? PressPhase::pressed : PressPhase::idle;
    }
    return phase;
}

std::optional<double> PressFeedback::heldEnds() const {
    if (phase != PressPhase::pressed) {
        return std::nullopt;
    }
    return phaseStarted + maxHeldDuration;
}

std::optional<double> PressFeedback::flashEnds() const {
    if (phase == PressPhase::success) {
        return phaseStarted + successDuration;
    }
    if (phase == PressPhase::failure) {
        return phaseStarted + failureDuration;
    }
    return std::nullopt;
}

bool PressFeedback::tick(double now) {
    const auto ends = flashEnds();
    // Before the end time, or with no flash running, the phase stays as it is.
    if (!ends || now < *ends) {
        return false;
    }
    phase = PressPhase::idle;
    return true;
}

}  // namespace vz
