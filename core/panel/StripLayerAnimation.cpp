/*
 * Builds the strip's show and hide animations from StripMotion's plans and samples them; `state`
 * blends opacity and offset linearly on the eased progress that StripMotion returns.
 */
#include "core/panel/StripLayerAnimation.hpp"

#include "core/design/StripMotion.hpp"

namespace vz {

StripLayerAnimation StripLayerAnimation::opening(bool reduceMotion, StripPosition position) {
    const auto plan = StripMotion::show(reduceMotion);
    // Starts `plan.slide` towards the strip's edge (positive at the top, since offset is positive
    // upwards) and settles at 0; the final true selects ease-out.
    return {plan.duration, {0, 1}, {plan.slide * edgeSign(position), 0}, true};
}

StripLayerAnimation StripLayerAnimation::closing(bool reduceMotion, float fromOpacity,
                                                 double fromOffset, StripPosition position) {
    const auto plan = StripMotion::hide(reduceMotion);
    return {plan.duration,
            {fromOpacity, 0},
            {fromOffset, fromOffset + plan.slide * edgeSign(position)},
            false};
}

StripLayerAnimation::State StripLayerAnimation::state(double t) const {
    const double p = StripMotion::progress(t, easeOut);
    return {opacity.from + (opacity.to - opacity.from) * static_cast<float>(p),
            offset.from + p * (offset.to - offset.from)};
}

}  // namespace vz
