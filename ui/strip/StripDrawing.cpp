/*
 * Thin wrappers that route the strip's colour conversion and its rounded-shape filling and
 * stroking to QtColors and SurfacePainter, so every strip view draws these the same way. Adds a
 * measure of the widest line of a text.
 */
#include "ui/strip/StripDrawing.hpp"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

#include "ui/base/DisplayText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/SurfacePainter.hpp"

namespace vz {

QColor StripDrawing::color(const RGB& rgb, double opacity) {
    return QtColors::color(rgb, opacity);
}

QPainterPath StripDrawing::rounded(const QRectF& rect, double radius) {
    return SurfacePainter::rounded(rect, radius);
}

void StripDrawing::fill(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
    SurfacePainter::fill(painter, rect, radius, color);
}

void StripDrawing::strokeInside(QPainter& painter, const QRectF& rect, double radius,
                                const QColor& color, double width) {
    SurfacePainter::strokeInside(painter, rect, radius, color, width);
}

double StripDrawing::widest(const QStringList& lines, const QFont& font) {
    // Takes the largest horizontal advance over the lines. An empty list gives 0, and lines of 40
    // and 55 points give 55.
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

}  // namespace vz
