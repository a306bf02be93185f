/*
 * Decides when the strip hides, from regular ticks and from discrete events, given the mode it
 * opened in and how busy it is. opened starts the countdowns. Every close goes through hidden,
 * which clears the mode, so later ticks and events answer none until the next opened. A hover
 * strip counts from the moment the pointer leaves it; a hot-key strip counts from its last use.
 */
#include "core/panel/HideController.hpp"

namespace vz {

namespace {

// Search, context menu and keyboard editing take the Escape key themselves.
constexpr HideController::Busy ownEscape{176};

}  // namespace

void HideController::opened(Mode newMode, double now) {
    mode = newMode;
    // Resets both countdowns, so times from an earlier opening do not carry over.
    outsideSince.reset();
    lastUse = now;
    wasBusy = false;
}

void HideController::hidden() {
    mode.reset();
    outsideSince.reset();
    wasBusy = false;
}

HideController::Reason HideController::close(Reason reason) {
    // Clears the mode before answering, so no further tick or event closes the strip again until
    // it is opened.
    hidden();
    return reason;
}

// Subtracting jitter lets an elapsed time just short of the delay count as passed, so a tick
// arriving slightly early still closes the strip.
bool HideController::hasPassed(double elapsed, double delay) {
    // An elapsed time that is not a number compares false.
    return elapsed >= delay - jitter;
}

bool HideController::wantsClickOutside() const {
    return mode == Mode::hotKey && !keepVisible;
}

bool HideController::wantsEscapeKey(Busy busy) const {
    // Escape is left to search, the context menu or keyboard editing while the busy state meets
    // ownEscape.
    return mode == Mode::hotKey && !keepVisible && !busy.meets(ownEscape);
}

std::optional<HideController::Reason> HideController::tick(double now, bool pointerInZone,
                                                           Busy busy) {
    if (!mode || keepVisible) {
        return std::nullopt;
    }
    if (!busy.isEmpty()) {
        // A busy strip never hides on a tick; its countdowns restart when it stops being busy.
        wasBusy = true;
        outsideSince.reset();
        lastUse = now;
        return std::nullopt;
    }
    // The first tick after a busy spell restarts the countdowns from now, so time spent busy never
    // counts toward hiding.
    if (wasBusy) {
        wasBusy = false;
        outsideSince.reset();
        lastUse = now;
    }
    if (*mode == Mode::hover) {
        if (pointerInZone) {
            outsideSince.reset();
            return std::nullopt;
        }
        // Hover example: the pointer leaves before the tick at t = 10, which only records 10; a
        // later tick closes once now − 10 reaches leaveDelay less jitter.
        if (!outsideSince) {
            outsideSince = now;
            return std::nullopt;
        }
        if (hasPassed(now - *outsideSince, timing.leaveDelay)) {
            return close(Reason::pointerLeft);
        }
        return std::nullopt;
    }
    if (pointerInZone) {
        // A pointer resting on the strip counts as use.
        lastUse = now;
        return std::nullopt;
    }
    // Hot-key mode measures from lastUse, which moves forward on use events, on ticks with the
    // pointer in the zone, and at the end of busy spells.
    if (hasPassed(now - lastUse, timing.hotKeyIdle)) {
        return close(Reason::idle);
    }
    return std::nullopt;
}

std::optional<HideController::Reason> HideController::handle(Event event, double now, Busy busy) {
    if (!mode || keepVisible) {
        return std::nullopt;
    }
    // Escape, the hot key and full screen yield only to a hard-busy strip; a window-opening press,
    // a click outside and an app switch yield to any busy state.
    const bool hardBusy = busy.meets(Busy::hard);
    switch (event.kind) {
        case Event::Kind::used:
            lastUse = now;
            outsideSince.reset();
            return std::nullopt;
        case Event::Kind::pressFinished:
            if (!event.opensWindow) {
                // A finished command that opens no window counts as use and keeps the strip.
                lastUse = now;
                outsideSince.reset();
                return std::nullopt;
            }
            if (busy.isEmpty()) {
                return close(Reason::afterPress);
            }
            // While the strip is busy, a press that opens a window neither hides it nor counts as
            // use.
            return std::nullopt;
        case Event::Kind::escape:
            if (*mode == Mode::hotKey && !hardBusy) {
                return close(Reason::escape);
            }
            return std::nullopt;
        case Event::Kind::hotKey:
            if (!hardBusy) {
                return close(Reason::hotKey);
            }
            return std::nullopt;
        case Event::Kind::fullScreen:
            if (!hardBusy) {
                return close(Reason::fullScreen);
            }
            return std::nullopt;
        case Event::Kind::clickOutside:
            // Only a hot-key strip closes on a click outside; a hover strip waits for the pointer
            // to leave.
            if (busy.isEmpty() && *mode == Mode::hotKey) {
                return close(Reason::clickOutside);
            }
            return std::nullopt;
        case Event::Kind::appSwitched:
            if (busy.isEmpty()) {
                return close(Reason::appSwitched);
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace vz
