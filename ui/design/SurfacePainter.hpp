#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRectF>

#include "core/design/Glass.hpp"

namespace vz {

// The one painter of the program's surfaces (the strip and its footer, the menu search, the
// cheat sheet, the suggestion cards, and every window or panel to come): a surface's layers from
// back to front on a rounded rectangle, then its border inside the outline. A glass effect cannot
// be drawn here (nothing shows what lies behind a window): it contributes only its tint; the
// regular material takes the palette's window colour.
struct SurfacePainter {
    SurfacePainter() = delete;

    // How a surface floating over other apps is drawn when its glass is shown the way a picture
    // of it is: as frosted colour layers (the panels and the cards).
    static DesignTokens::Glass::Drawing frosted(
        DesignTokens::Glass::Surface surface, const DesignTokens::Glass::Environment& environment);

    // Paints the drawing's layers and border into `rect` with corners of `radius`; `palette`
    // gives the separator and the material's colour.
    static void paint(QPainter& painter, const QRectF& rect, double radius,
                      const DesignTokens::Glass::Drawing& drawing, const QPalette& palette);

    // A rounded rectangle, its radius kept within half the shorter side.
    static QPainterPath rounded(const QRectF& rect, double radius);
    // Fills a rounded rectangle; a transparent colour draws nothing.
    static void fill(QPainter& painter, const QRectF& rect, double radius, const QColor& color);
    // A line of `width` drawn inside the rounded rectangle's edge.
    static void strokeInside(QPainter& painter, const QRectF& rect, double radius,
                             const QColor& color, double width);
};

}  // namespace vz
