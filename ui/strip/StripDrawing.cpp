#include "ui/strip/StripDrawing.hpp"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

#include "core/design/DesignTokens.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

using Glass = DesignTokens::Glass;

QColor StripDrawing::color(const RGB& rgb, double opacity) {
    return QtColors::color(rgb, opacity);
}

QPainterPath StripDrawing::rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

void StripDrawing::fill(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
    if (color.alpha() == 0) {
        return;
    }
    painter.fillPath(rounded(rect, radius), color);
}

void StripDrawing::strokeInside(QPainter& painter, const QRectF& rect, double radius,
                                const QColor& color, double width) {
    if (color.alpha() == 0 || !(width > 0)) {
        return;
    }
    const double half = width / 2;
    const QRectF inside = rect.adjusted(half, half, -half, -half);
    painter.strokePath(rounded(inside, std::max(0.0, radius - half)), QPen(color, width));
}

void StripDrawing::surface(QPainter& painter, const QRectF& rect, double radius,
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
