/*
 * Static helpers for the square icon chips: pick the chip's button state, size how far its touch
 * hit shape reaches, and paint its face as a rounded fill with an optional hairline border inside
 * the edge and a centred symbol. StripDivider paints the bar between groups.
 */
#include "ui/strip/StripChipFace.hpp"

#include "core/design/DesignTokens.hpp"
#include "core/panel/StripMetrics.hpp"
#include "core/panel/TouchTarget.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/StripDrawing.hpp"

namespace vz {

StripButtonState StripChipFace::state(bool isPressed, bool hovering) {
    if (isPressed) {
        return StripButtonState::pressed;
    }
    return hovering ? StripButtonState::hovered : StripButtonState::normal;
}

// Passes the strip's button spacing to TouchTarget along with the face width and the display's
// touch side, so the reach depends on all three.
double StripChipFace::hitOutset(double width, double touchSide) {
    return TouchTarget::outset(width, touchSide, StripMetrics::buttonSpacing);
}

void StripChipFace::paint(QPainter& p, const QRectF& frame, const std::string& systemImage,
                          const QColor& fill, const StripPalette& palette) {
    const double radius = DesignTokens::Radius::chip;
    StripDrawing::fill(p, frame, radius, fill);
    // A palette without a button border draws none. The border is stroked inside the edge, so the
    // face keeps its frame.
    if (palette.buttonBorder) {
        StripDrawing::strokeInside(p, frame, radius, StripDrawing::color(*palette.buttonBorder),
                                   DesignTokens::Line::hairline);
    }
    // A symbolSide square (16) centred on the frame. For a 32-point frame at the origin it spans 8
    // to 24 on both axes.
    const QRectF symbol(frame.center().x() - symbolSide / 2, frame.center().y() - symbolSide / 2,
                        symbolSide, symbolSide);
    QtSymbols::paint(p, systemImage, symbol, StripDrawing::color(palette.label));
}

void StripDivider::paint(QPainter& p, double x, double midY, const StripPalette& palette) {
    // The bar is 1 wide and 36 tall, with its top at midY minus 18. For example, a midY of 22
    // gives a bar from y 4 to y 40.
    p.fillRect(QRectF(x, midY - height / 2, width, height),
               StripDrawing::color(palette.chromeBorder));
}

}  // namespace vz
