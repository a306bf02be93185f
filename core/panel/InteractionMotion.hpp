#pragma once

#include <optional>

namespace vz {

// The press, hover and row-change motions of the strip's keys, each with its Reduce Motion form.
struct InteractionMotion {
    InteractionMotion() = delete;

    struct Spring {
        double response = 0;
        double dampingFraction = 0;
        constexpr bool operator==(const Spring&) const = default;
    };

    // How a key animates into and out of its pressed scale: a spring (with no blend time), or an
    // ease-out fade of a duration.
    struct PressAnimation {
        enum class Kind { spring, fade };
        Kind kind = Kind::spring;
        Spring springValue;
        double duration = 0;

        static constexpr PressAnimation spring(Spring value) { return {Kind::spring, value, 0}; }
        static constexpr PressAnimation fade(double duration) {
            return {Kind::fade, Spring{}, duration};
        }
        constexpr bool operator==(const PressAnimation&) const = default;
    };

    static constexpr double pressedScale = 0.96;
    static constexpr Spring pressSpring{0.25, 0.8};
    // The ease-out duration of the hover highlight.
    static constexpr double hoverDuration = 0.1;
    // The ease-out duration of a structural row change.
    static constexpr double rowChangeDuration = 0.18;

    static constexpr double pressScale(bool pressed, bool reduceMotion) {
        return pressed && !reduceMotion ? pressedScale : 1.0;
    }
    static constexpr PressAnimation pressAnimation(bool reduceMotion) {
        return reduceMotion ? PressAnimation::fade(0.1) : PressAnimation::spring(pressSpring);
    }
    // The scale keys entering or leaving the row grow from or shrink to; none under Reduce Motion,
    // where they only fade.
    static constexpr std::optional<double> rowTransitionScale(bool reduceMotion) {
        if (reduceMotion) {
            return std::nullopt;
        }
        return 0.9;
    }
};

}  // namespace vz
