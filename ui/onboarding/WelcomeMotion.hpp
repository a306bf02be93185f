#pragma once

#include <QObject>
#include <functional>

#include "core/design/Curve.hpp"

namespace vz {

// The motions of the welcome window: a function of the eased time (0 to 1) called on every
// frame of a design curve, then its completion. A new motion of an owner replaces the running
// one, whose completion then never runs; a curve that does not animate jumps to its end at once.
// Kept in one place so that it follows the animator the panels share.
struct WelcomeMotion {
    WelcomeMotion() = delete;

    static void run(QObject* owner, const DesignTokens::Curve& curve,
                    std::function<void(double)> frame, std::function<void()> done = {});
    // Ends the owner's running motion at its end (its last frame and completion run now).
    static void finish(QObject* owner);
};

}  // namespace vz
