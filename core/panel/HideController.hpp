#pragma once

#include <limits>
#include <optional>

#include "core/panel/HideTiming.hpp"

namespace vz {

// The strip's hide rules as a small state machine. It is told when the strip opens and hides, is
// fed the pointer poll and the user's actions, and answers with the reason to hide now or with
// nothing. Times are seconds on the monotonic clock (`Clock::monotonic()`), passed in with every
// call, so that setting the wall clock back never holds a strip open.
struct HideController {
    // How the strip was opened.
    enum class Mode {
        // The pointer rested on the notch, or the strip opened by itself at launch.
        hover,
        // An explicit request: the hot key, the search panel, the status menu, a Shortcuts action,
        // a suggestion card, a click on the notch.
        hotKey,
    };

    // Reasons that hold the strip open, as a set of flags.
    struct Busy {
        int rawValue = 0;

        constexpr Busy() = default;
        constexpr explicit Busy(int raw) : rawValue(raw) {}

        static const Busy pressHeld;
        static const Busy pressInFlight;
        static const Busy dragging;
        static const Busy expanded;
        static const Busy search;
        static const Busy contextMenu;
        static const Busy rearranging;
        static const Busy editing;
        static const Busy undoToast;
        static const Busy suggestion;
        // Dragging, search, context menu and rearranging: these hold the strip even against
        // Escape, the hot key and a full-screen app.
        static const Busy hard;

        constexpr bool isEmpty() const { return rawValue == 0; }
        constexpr bool contains(Busy other) const {
            return (rawValue & other.rawValue) == other.rawValue;
        }
        // At least one flag in common.
        constexpr bool meets(Busy other) const { return (rawValue & other.rawValue) != 0; }
        constexpr Busy operator|(Busy other) const { return Busy(rawValue | other.rawValue); }
        constexpr bool operator==(const Busy&) const = default;
    };

    // What happened.
    struct Event {
        enum class Kind {
            pressFinished,
            escape,
            hotKey,
            clickOutside,
            appSwitched,
            fullScreen,
            used
        };

        Kind kind;
        // For `pressFinished`: the command opens a window.
        bool opensWindow = false;

        // A strip button's command finished.
        static constexpr Event pressFinished(bool opensWindow) {
            return {Kind::pressFinished, opensWindow};
        }
        static constexpr Event escape() { return {Kind::escape}; }
        // The strip hot key pressed while the strip shows.
        static constexpr Event hotKey() { return {Kind::hotKey}; }
        static constexpr Event clickOutside() { return {Kind::clickOutside}; }
        // Another app became active.
        static constexpr Event appSwitched() { return {Kind::appSwitched}; }
        // The front app covers the strip's screen, or the strip is paused for it.
        static constexpr Event fullScreen() { return {Kind::fullScreen}; }
        // Activity on the strip that is no finished press.
        static constexpr Event used() { return {Kind::used}; }

        constexpr bool operator==(const Event&) const = default;
    };

    // Why the strip hides.
    enum class Reason {
        pointerLeft,
        idle,
        escape,
        hotKey,
        clickOutside,
        appSwitched,
        fullScreen,
        afterPress
    };

    // Tolerance for timer jitter when a delay is compared.
    static constexpr double jitter = 0.001;
    static constexpr double distantPast = -std::numeric_limits<double>::infinity();

    // Absent while the strip is closed.
    std::optional<Mode> mode;
    // Nothing hides the strip (it was asked to stay shown).
    bool keepVisible = false;
    // When the pointer was first seen outside the keep zone in hover mode.
    std::optional<double> outsideSince;
    // The last use of the strip.
    double lastUse = distantPast;
    // The last tick saw a busy flag.
    bool wasBusy = false;
    HideTiming timing;

    HideController() = default;
    explicit HideController(bool keepVisible, HideTiming timing = HideTiming())
        : keepVisible(keepVisible), timing(timing) {}

    bool isOpen() const { return mode.has_value(); }
    // Starts the rules in the mode (again, when already open).
    void opened(Mode newMode, double now);
    void hidden();

    // Whether clicks outside the strip are watched.
    bool wantsClickOutside() const;
    // Whether the strip takes the Escape key.
    bool wantsEscapeKey(Busy busy) const;

    // One pointer poll while the strip shows.
    std::optional<Reason> tick(double now, bool pointerInZone, Busy busy);
    std::optional<Reason> handle(Event event, double now, Busy busy);

    bool operator==(const HideController&) const = default;

  private:
    Reason close(Reason reason);
    static bool hasPassed(double elapsed, double delay);
};

inline constexpr HideController::Busy HideController::Busy::pressHeld{1};
inline constexpr HideController::Busy HideController::Busy::pressInFlight{2};
inline constexpr HideController::Busy HideController::Busy::dragging{4};
inline constexpr HideController::Busy HideController::Busy::expanded{8};
inline constexpr HideController::Busy HideController::Busy::search{16};
inline constexpr HideController::Busy HideController::Busy::contextMenu{32};
inline constexpr HideController::Busy HideController::Busy::rearranging{64};
inline constexpr HideController::Busy HideController::Busy::editing{128};
inline constexpr HideController::Busy HideController::Busy::undoToast{256};
inline constexpr HideController::Busy HideController::Busy::suggestion{512};
inline constexpr HideController::Busy HideController::Busy::hard{116};

}  // namespace vz
