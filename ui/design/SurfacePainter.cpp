/*
 * Turns a glass drawing into filled rounded rectangles and an inset border. Helpers clamp corner
 * radii and skip transparent colours. paint walks the layers back to front through fill, then
 * strokes the border through strokeInside at hairline width. frosted does not draw: it only sets
 * the picture flag on a copy of the environment before asking Glass for the drawing.
 */
#include "ui/design/SurfacePainter.hpp"

#include <algorithm>

#include "core/design/DesignTokens.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

using Glass = DesignTokens::Glass;

Glass::Drawing SurfacePainter::frosted(Glass::Surface surface,
                                       const Glass::Environment& environment) {
    // The caller's environment is taken by copy, so setting the picture flag here does not reach
    // it.
    Glass::Environment picture = environment;
    picture.glassPicture = true;
    return Glass::drawing(surface, picture);
}

QPainterPath SurfacePainter::rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    // Example: a 40 by 10 rect with radius 8 gets r = 5, so the short sides become full half
    // circles; a negative radius gives square corners.
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

void SurfacePainter::fill(QPainter& painter, const QRectF& rect, double radius,
                          const QColor& color) {
    if (color.alpha() == 0) {
        return;
    }
    painter.fillPath(rounded(rect, radius), color);
}

void SurfacePainter::strokeInside(QPainter& painter, const QRectF& rect, double radius,
                                  const QColor& color, double width) {
    // Writing !(width > 0) also rejects a NaN width, which a plain width <= 0 test would let
    // through.
    if (color.alpha() == 0 || !(width > 0)) {
        return;
    }
    const double half = width / 2;
    // A pen is centred on its path, so shrinking by half the width keeps the whole line within
    // rect; a width of 1 and radius 8 give a 0.5 inset and a radius of 7.5, so the line follows
    // the outer curve.
    const QRectF inside = rect.adjusted(half, half, -half, -half);
    painter.strokePath(rounded(inside, std::max(0.0, radius - half)), QPen(color, width));
}

void SurfacePainter::paint(QPainter& painter, const QRectF& rect, double radius,
                           const Glass::Drawing& drawing, const QPalette& palette) {
    for (const auto& layer : drawing.layers) {
        switch (layer.type) {
            case Glass::Layer::Type::color:
            case Glass::Layer::Type::glassEffect:
                fill(painter, rect, radius, QtColors::color(layer.paint, palette));
                break;
            case Glass::Layer::Type::regularMaterial:
                fill(painter, rect, radius, palette.color(QPalette::Window));
                break;
        }
    }
    if (drawing.border) {
        strokeInside(painter, rect, radius, QtColors::color(*drawing.border, palette),
                     DesignTokens::Line::hairline);
    }
}

}  // namespace vz
