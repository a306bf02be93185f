#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <optional>

#include "core/design/Curve.hpp"
#include "core/design/StripMotion.hpp"
#include "core/design/ZezizIdu.hpp"

namespace vz {

// Motion tokens as Qt easing curves and durations in milliseconds.
struct QtMotion {
    // One animation: its easing and its length.
    struct Animation {
        QEasingCurve easing;
        int milliseconds = 0;
    };

    // The standard timing curves: ease-out cubic-bezier(0, 0, 0.58, 1), ease-in (0.42, 0, 1, 1),
    // ease-in-out (0.42, 0, 0.58, 1); a spring as its damped motion over its response time,
    // ending exactly at 1; linear for a linear run and for no animation.
    static QEasingCurve easing(const DesignTokens::Curve& curve);
    static QEasingCurve easing(const DesignTokens::ZezizIdu::Bezier& bezier);
    // The strip's show (the reveal curve) and hide (cubic ease-in, t³) easing.
    static QEasingCurve easing(const StripMotion::Plan& plan);

    // Seconds as whole milliseconds (rounded; not finite or negative gives 0).
    static int milliseconds(double seconds);
    static int milliseconds(const DesignTokens::Curve& curve) {
        return milliseconds(curve.duration());
    }
    static int milliseconds(const StripMotion::Plan& plan) { return milliseconds(plan.duration); }

    // The animation for a curve; none for no animation (the change is applied at once).
    static std::optional<Animation> animation(const DesignTokens::Curve& curve);
};

}  // namespace vz
