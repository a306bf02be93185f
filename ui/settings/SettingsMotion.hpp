#pragma once

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "ui/design/QtMotion.hpp"
#include "ui/strip/StripFade.hpp"

namespace vz {

// The motion of the settings kit's views: one animated value each, and the animation of a
// control that moves (a switch's knob). Kept here, in one place, so that the views follow the
// animator the panels share once every view can reach it.
struct SettingsMotion {
    using Value = StripFade;

    static std::unique_ptr<Value> value(QVariant initial, std::function<void()> changed,
                                        QObject* parent) {
        return std::make_unique<Value>(std::move(initial), std::move(changed), parent);
    }
    // A move of a control: eased in and out over the reorder time; none (a jump) under Reduce
    // Motion.
    static std::optional<QtMotion::Animation> move(bool reduceMotion) {
        const auto curve = DesignTokens::ZezizIdu::Motion::curve(
            DesignTokens::ZezizIdu::Motion::Kind::reorder, reduceMotion);
        if (!curve.moves) {
            return std::nullopt;
        }
        return QtMotion::animation(curve.curve);
    }
    // The sidebar sliding in or out: eased in and out over 0.2 s; none under Reduce Motion.
    static std::optional<QtMotion::Animation> sidebar(bool reduceMotion) {
        if (reduceMotion) {
            return std::nullopt;
        }
        return QtMotion::animation(DesignTokens::Curve::easeInOut(0.2));
    }
};

}  // namespace vz
