#pragma once

#include "core/panel/StripPosition.hpp"

namespace vz {

// One opening or closing animation of the whole strip: the opacity and vertical offset of the
// panel's content between two values over a duration.
struct StripLayerAnimation {
    struct Opacity {
        float from = 0;
        float to = 0;
        constexpr bool operator==(const Opacity&) const = default;
    };
    // Points, positive upwards.
    struct Offset {
        double from = 0;
        double to = 0;
        constexpr bool operator==(const Offset&) const = default;
    };
    struct State {
        float opacity = 0;
        double offset = 0;
        constexpr bool operator==(const State&) const = default;
    };

    double duration = 0;
    Opacity opacity;
    Offset offset;
    // Decelerating (opening) or accelerating (closing).
    bool easeOut = true;

    // Towards the strip's own screen edge: +1 at the top, −1 at the bottom.
    static constexpr double edgeSign(StripPosition position) {
        return position == StripPosition::top ? 1.0 : -1.0;
    }
    // Fades in while coming 6 points from the strip's edge.
    static StripLayerAnimation opening(bool reduceMotion, StripPosition position);
    // Fades out from where the strip is while leaving 4 points towards its edge.
    static StripLayerAnimation closing(bool reduceMotion, float fromOpacity, double fromOffset,
                                       StripPosition position);

    State endState() const { return {opacity.to, offset.to}; }
    // The state at a fraction of the duration (clamped to 0…1), on the strip motion's easing.
    State state(double t) const;
    // An opening: it ends fully visible and in place.
    bool leavesVisible() const { return opacity.to >= 1 && offset.to == 0; }

    constexpr bool operator==(const StripLayerAnimation&) const = default;
};

}  // namespace vz
