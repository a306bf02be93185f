#include "ui/strip/StripDrawing.hpp"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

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

QStringList StripDrawing::wrap(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    if (text.isEmpty() || maxLines <= 0 || !(width > 0)) {
        return lines;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            // The last allowed line takes the rest, cut with an ellipsis when it is too long.
            const QString rest = text.mid(line.textStart()).simplified();
            lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

double StripDrawing::widest(const QStringList& lines, const QFont& font) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

}  // namespace vz
