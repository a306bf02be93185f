#include "ui/design/QtMotion.hpp"

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

namespace vz {

namespace {

QEasingCurve cubic(double x1, double y1, double x2, double y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

// The position of a spring released from 0 towards 1, at a fraction of its response time.
double springAt(double progress, double damping) {
    const double w0 = 2 * std::numbers::pi;  // one undamped period per response
    const double t = progress;
    if (damping < 1) {
        const double wd = w0 * std::sqrt(1 - damping * damping);
        return 1 - std::exp(-damping * w0 * t) *
                       (std::cos(wd * t) + damping * w0 / wd * std::sin(wd * t));
    }
    if (damping == 1) {
        return 1 - std::exp(-w0 * t) * (1 + w0 * t);
    }
    const double root = std::sqrt(damping * damping - 1);
    const double r1 = -w0 * (damping - root);
    const double r2 = -w0 * (damping + root);
    return 1 + (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r1 - r2);
}

// A smooth curve through samples of the spring over its response time (Catmull-Rom segments as
// cubic Béziers), pinned to end exactly on its target. Qt 6.4's Bézier-spline easing writes past
// its buffers beyond eight segments, so eight it is: a sample every eighth of a period.
QEasingCurve spring(double damping) {
    damping = std::isfinite(damping) && damping > 0 ? damping : 0;
    constexpr int segments = 8;
    std::vector<QPointF> points;
    for (int i = 0; i <= segments; ++i) {
        const double p = static_cast<double>(i) / segments;
        points.emplace_back(p, springAt(p, damping));
    }
    points.back() = QPointF(1, 1);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    for (int i = 0; i < segments; ++i) {
        const QPointF& before = points[static_cast<std::size_t>(i > 0 ? i - 1 : 0)];
        const QPointF& from = points[static_cast<std::size_t>(i)];
        const QPointF& to = points[static_cast<std::size_t>(i + 1)];
        const QPointF& after =
            points[static_cast<std::size_t>(i + 2 <= segments ? i + 2 : segments)];
        curve.addCubicBezierSegment(from + (to - before) / 6, to - (after - from) / 6, to);
    }
    return curve;
}

}  // namespace

QEasingCurve QtMotion::easing(const DesignTokens::Curve& curve) {
    using K = DesignTokens::Curve::Kind;
    switch (curve.kind()) {
        case K::easeOut:
            return cubic(0, 0, 0.58, 1);
        case K::easeIn:
            return cubic(0.42, 0, 1, 1);
        case K::easeInOut:
            return cubic(0.42, 0, 0.58, 1);
        case K::linear:
        case K::instant:
            return QEasingCurve(QEasingCurve::Linear);
        case K::spring:
            return spring(curve.damping());
    }
    return QEasingCurve(QEasingCurve::Linear);
}

QEasingCurve QtMotion::easing(const DesignTokens::ZezizIdu::Bezier& bezier) {
    return cubic(bezier.x1, bezier.y1, bezier.x2, bezier.y2);
}

QEasingCurve QtMotion::easing(const StripMotion::Plan& plan) {
    if (plan.easeOut) {
        return easing(DesignTokens::ZezizIdu::Motion::revealCurve);
    }
    return QEasingCurve(QEasingCurve::InCubic);
}

int QtMotion::milliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return 0;
    }
    const double ms = std::round(seconds * 1000);
    return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

std::optional<QtMotion::Animation> QtMotion::animation(const DesignTokens::Curve& curve) {
    if (!curve.animates()) {
        return std::nullopt;
    }
    return Animation{easing(curve), milliseconds(curve)};
}

}  // namespace vz
