/*
 * Runs the Command gesture as a state machine over phase_; handle dispatches each event by mode to
 * hold or doubleTap, and each returns one request for the owner. A hold schedules a tick one
 * second after Command goes down alone and asks to show when that tick is due. A double tap needs
 * press, release, press and release, each step within tapWindow of the one before. A stray
 * modifier, key or click moves to cancelled, which waits until every modifier is let go; in off
 * mode every event resets to idle.
 */
#include "core/cheatsheet/CheatSheetTrigger.hpp"

namespace vz {

namespace {

using PhaseKind = CheatSheetTrigger::Phase::Kind;
using Event = CheatSheetEvent::Kind;
using Output = CheatSheetOutput;

// How the modifiers of a flags event read for the gesture.
enum class Held : std::uint8_t { commandAlone, none, other };

// Command with Shift, or any other mix, reads as other.
Held held(const CheatSheetEvent& event) {
    if (event.modifiers.isEmpty()) {
        return Held::none;
    }
    return event.modifiers.isCommandAlone() ? Held::commandAlone : Held::other;
}

// Times are decimal seconds: an interval of exactly the limit may come out a hair over it.
constexpr double tolerance = 1e-9;

// Inclusive with slack: from 1.0 to 1.35 with a limit of 0.35 passes even if the subtraction comes
// out slightly above 0.35.
bool within(double from, double to, double limit) {
    return to - from <= limit + tolerance;
}

bool isPress(const CheatSheetEvent& event) {
    return event.kind == Event::keyDown || event.kind == Event::mouseDown;
}

}  // namespace

void CheatSheetTrigger::setMode(CheatSheetTriggerMode mode) {
    if (mode == mode_) {
        return;
    }
    mode_ = mode;
    // The phase restarts because a phase from one mode means nothing to the other.
    phase_ = Phase::idle();
}

void CheatSheetTrigger::sheetClosed() {
    // Only a shown phase moves. A double tap returns to idle when it asks to show, so there this
    // does nothing.
    if (phase_.kind == PhaseKind::shown) {
        phase_ = Phase::cancelled();
    }
}

CheatSheetOutput CheatSheetTrigger::handle(const CheatSheetEvent& event) {
    switch (mode_) {
        case CheatSheetTriggerMode::hold:
            return hold(event);
        case CheatSheetTriggerMode::doubleTap:
            return doubleTap(event);
        case CheatSheetTriggerMode::off:
            break;
    }
    phase_ = Phase::idle();
    return Output::none();
}

CheatSheetOutput CheatSheetTrigger::hold(const CheatSheetEvent& event) {
    const double t = event.at;
    switch (phase_.kind) {
        case PhaseKind::idle:
            if (event.kind == Event::flags) {
                switch (held(event)) {
                    case Held::commandAlone:
                        // Example: Command alone at 5.0 schedules a tick for 6.0.
                        phase_ = Phase::holding(t);
                        gestureStart_ = t;
                        return Output::schedule(t + holdDelay);
                    case Held::none:
                        return Output::none();
                    case Held::other:
                        phase_ = Phase::cancelled();
                        return Output::none();
                }
            }
            return Output::none();

        case PhaseKind::holding: {
            // due is taken from the phase's start, so an early tick only reschedules for the same
            // time.
            const double due = phase_.at + holdDelay;
            if (event.kind == Event::tick) {
                // The tolerance lets a tick a hair before 6.0 count as due for a press at 5.0.
                if (t >= due - tolerance) {
                    phase_ = Phase::shown();
                    return Output::show();
                }
                return Output::schedule(due);
            }
            if (event.kind == Event::flags) {
                switch (held(event)) {
                    case Held::commandAlone:
                        // A repeated Command-alone event keeps the original start time.
                        return Output::none();
                    case Held::none:
                        // An early release goes to idle, not cancelled, so a new press can start
                        // right away.
                        phase_ = Phase::idle();
                        return Output::none();
                    case Held::other:
                        phase_ = Phase::cancelled();
                        return Output::none();
                }
            }
            phase_ = Phase::cancelled();  // a key or a click spoils the hold
            return Output::none();
        }

        case PhaseKind::cancelled:
            // Only letting go of every modifier rearms the gesture; ticks scheduled before the
            // cancel land here and do nothing.
            if (event.kind == Event::flags && held(event) == Held::none) {
                phase_ = Phase::idle();
            }
            return Output::none();

        case PhaseKind::shown:
            // Letting go of Command ends the hold: idle if nothing else is held, or cancelled if
            // another modifier still is, so that one must be released first.
            if (event.kind == Event::flags &&
                !event.modifiers.contains(CheatSheetModifiers::command)) {
                phase_ = event.modifiers.isEmpty() ? Phase::idle() : Phase::cancelled();
                return Output::commandReleased();
            }
            return Output::none();

        case PhaseKind::firstDown:
        case PhaseKind::firstUp:
        case PhaseKind::secondDown:
            return Output::none();
    }
    return Output::none();
}

CheatSheetOutput CheatSheetTrigger::doubleTap(const CheatSheetEvent& event) {
    const double t = event.at;
    // A double tap is timed from event stamps alone, so ticks are ignored.
    if (event.kind == Event::tick) {
        return Output::none();
    }
    switch (phase_.kind) {
        case PhaseKind::idle:
        // shown is handled like idle, since only the hold path sets it.
        case PhaseKind::shown:
            if (event.kind == Event::flags) {
                switch (held(event)) {
                    case Held::commandAlone:
                        phase_ = Phase::firstDown(t);
                        gestureStart_ = t;
                        return Output::none();
                    case Held::none:
                        phase_ = Phase::idle();
                        return Output::none();
                    case Held::other:
                        phase_ = Phase::cancelled();
                        return Output::none();
                }
            }
            return Output::none();

        case PhaseKind::firstDown:
            if (isPress(event)) {
                phase_ = Phase::cancelled();
                return Output::none();
            }
            switch (held(event)) {
                case Held::commandAlone:
                    return Output::none();
                case Held::none:
                    // Example: a press at 2.0 and a release at 2.3 is within 0.35 and moves to
                    // firstUp at 2.3; a release at 2.5 was too slow and returns to idle.
                    phase_ = within(phase_.at, t, tapWindow) ? Phase::firstUp(t) : Phase::idle();
                    return Output::none();
                case Held::other:
                    phase_ = Phase::cancelled();
                    return Output::none();
            }
            return Output::none();

        case PhaseKind::firstUp:
            if (isPress(event)) {
                // A key or click between taps goes to idle, not cancelled, since no modifier is
                // held at that moment.
                phase_ = Phase::idle();
                return Output::none();
            }
            switch (held(event)) {
                case Held::commandAlone:
                    // Measured from the release: after a release at 2.3, a second press at 2.6
                    // gives secondDown, and one at 2.7 starts over as a first press.
                    if (within(phase_.at, t, tapWindow)) {
                        phase_ = Phase::secondDown(t);
                    } else {
                        // Too late for a second tap: this press starts a new gesture.
                        phase_ = Phase::firstDown(t);
                        gestureStart_ = t;
                    }
                    return Output::none();
                case Held::none:
                    return Output::none();
                case Held::other:
                    phase_ = Phase::cancelled();
                    return Output::none();
            }
            return Output::none();

        case PhaseKind::secondDown:
            if (isPress(event)) {
                phase_ = Phase::cancelled();
                return Output::none();
            }
            switch (held(event)) {
                case Held::commandAlone:
                    return Output::none();
                case Held::none: {
                    // The second release must also come within tapWindow of the second press; the
                    // phase returns to idle either way.
                    const bool inTime = within(phase_.at, t, tapWindow);
                    phase_ = Phase::idle();
                    return inTime ? Output::show() : Output::none();
                }
                case Held::other:
                    phase_ = Phase::cancelled();
                    return Output::none();
            }
            return Output::none();

        case PhaseKind::cancelled:
            if (event.kind == Event::flags && held(event) == Held::none) {
                phase_ = Phase::idle();
            }
            return Output::none();

        // doubleTap never enters holding; a leftover one drops to idle on the next modifier
        // change.
        case PhaseKind::holding:
            if (event.kind == Event::flags) {
                phase_ = Phase::idle();
            }
            return Output::none();
    }
    return Output::none();
}

}  // namespace vz
