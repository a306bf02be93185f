/*
 * Maps the enabled flag, the press, the press flash and hover to a key's state and pressed look,
 * and paints the flash of a finished press.
 */
#include "ui/strip/StripButtonStyle.hpp"

#include "core/design/DesignTokens.hpp"
#include "ui/strip/StripDrawing.hpp"

namespace vz {

StripButtonState StripButtonStyle::state(bool enabled, bool isPressed, PressPhase flash,
                                         bool hovering) {
    if (!enabled) {
        return StripButtonState::disabled;
    }
    // A flash still in its pressed phase keeps the key looking pressed after the button is
    // released.
    if (isPressed || flash == PressPhase::pressed) {
        return StripButtonState::pressed;
    }
    return hovering ? StripButtonState::hovered : StripButtonState::normal;
}

bool StripButtonStyle::pressedLook(bool isPressed, PressPhase flash) {
    return isPressed || flash == PressPhase::pressed;
}

void PressFlash::paint(QPainter& p, const QRectF& frame, PressPhase phase,
                       const StripPalette& palette, double opacity) {
    // Idle and pressed phases draw nothing.
    if (!shows(phase)) {
        return;
    }
    const bool success = phase == PressPhase::success;
    const RGB& color = success ? palette.success : palette.danger;
    const double radius = DesignTokens::Radius::button;
    // Success and failure use their own fill and stroke strengths, each scaled by opacity; at
    // opacity 0.5 a success fill is drawn at 0.14.
    StripDrawing::fill(p, frame, radius,
                       StripDrawing::color(color, (success ? successFill : failureFill) * opacity));
    StripDrawing::strokeInside(
        p, frame, radius,
        StripDrawing::color(color, (success ? successStroke : failureStroke) * opacity),
        DesignTokens::Line::hairline);
}

}  // namespace vz
