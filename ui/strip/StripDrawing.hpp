#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRectF>
#include <QStringList>
#include <optional>

#include "core/design/RGB.hpp"

namespace vz {

// Drawing steps the strip's views share: rounded shapes filled or stroked inside their edge (as
// `SurfacePainter` draws them) and the width of lines of text.
struct StripDrawing {
    StripDrawing() = delete;

    static QColor color(const RGB& rgb, double opacity = 1);
    static QPainterPath rounded(const QRectF& rect, double radius);
    static void fill(QPainter& painter, const QRectF& rect, double radius, const QColor& color);
    // A line of `width` drawn inside the rounded rectangle's edge.
    static void strokeInside(QPainter& painter, const QRectF& rect, double radius,
                             const QColor& color, double width);
    // The widest of the lines in the font.
    static double widest(const QStringList& lines, const QFont& font);
};

}  // namespace vz
