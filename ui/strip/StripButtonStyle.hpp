#pragma once

#include <QPainter>
#include <QRectF>

#include "core/design/StripButtonState.hpp"
#include "core/design/StripPalette.hpp"
#include "core/panel/PressPhase.hpp"

namespace vz {

// How a pressable strip key looks in the state the pointer, the press and the press flash give
// it: its state, its pressed look (which shrinks it) and the flash laid over it.
struct StripButtonStyle {
    StripButtonStyle() = delete;

    // The first that holds: disabled, pressed (held down or the flash phase pressed), hovered,
    // normal.
    static StripButtonState state(bool enabled, bool isPressed, PressPhase flash, bool hovering);
    // Held down, or the flash phase is pressed (a disabled key shrinks too).
    static bool pressedLook(bool isPressed, PressPhase flash);
};

// The wash and edge of a finished press over its key: success in the success colour, failure in
// the danger colour; nothing for idle and pressed.
struct PressFlash {
    PressFlash() = delete;

    static constexpr double successFill = 0.28;
    static constexpr double successStroke = 0.7;
    static constexpr double failureFill = 0.25;
    static constexpr double failureStroke = 0.8;

    static bool shows(PressPhase phase) {
        return phase == PressPhase::success || phase == PressPhase::failure;
    }
    // Draws the flash at `opacity` of its own strength.
    static void paint(QPainter& painter, const QRectF& frame, PressPhase phase,
                      const StripPalette& palette, double opacity = 1);
};

}  // namespace vz
