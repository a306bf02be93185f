#pragma once

#include "core/base/Rect.hpp"
#include "core/base/Size.hpp"

namespace vz {

// The strip's show and hide motion as plain values.
struct StripMotion {
    // Duration in seconds, vertical slide in points, and whether the curve decelerates (showing)
    // or accelerates (hiding).
    struct Plan {
        double duration = 0;
        double slide = 0;
        bool easeOut = true;

        constexpr bool operator==(const Plan&) const = default;
    };

    // The duration of a state change of the strip's contents.
    static constexpr double stateChange = 0.1;

    // 0.22 s sliding 6 points, decelerating; under Reduce Motion 0.1 s without a slide.
    static constexpr Plan show(bool reduceMotion) {
        return reduceMotion ? Plan{0.1, 0, true} : Plan{0.22, 6, true};
    }
    // 0.13 s sliding 4 points, accelerating; under Reduce Motion 0.1 s without a slide.
    static constexpr Plan hide(bool reduceMotion) {
        return reduceMotion ? Plan{0.1, 0, false} : Plan{0.13, 4, false};
    }

    // The eased progress at a fraction of the time (clamped to 0…1): the reveal curve when
    // decelerating, t³ when accelerating.
    static double progress(double t, bool easeOut);

    // A frame of `size` centred on the target horizontally, its top edge `offset` points above the
    // target's top edge.
    static constexpr Rect slideFrame(const Rect& target, Size size, double offset) {
        return {target.midX() - size.width / 2, target.maxY() + offset - size.height, size.width,
                size.height};
    }
};

}  // namespace vz
