/*
 * Draws the live controls' symbols with QPainter on a 24-unit grid. paint checks the name against
 * the names table, fits the largest square centred in the box, scales the grid to it and hands off
 * to one draw function per symbol, each drawing in grid units. The painter's state is saved and
 * restored around this, so the caller's transform, pen and brush come back unchanged.
 */
#include "ui/live/LiveSymbols.hpp"

#include <QPainterPath>
#include <algorithm>
#include <array>

namespace vz {

namespace {

constexpr double grid = 24;
constexpr double stroke = 2.0;

// Round caps and joins make stroked ends and corners rounded instead of sharp.
QPen pen(const QColor& color, double width = stroke) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A triangle pointing right, with softened corners.
QPainterPath playTriangle(double left, double top, double bottom, double tip) {
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(tip, (top + bottom) / 2);
    path.lineTo(left, bottom);
    path.closeSubpath();
    return path;
}

void drawPlay(QPainter& painter, const QColor& color) {
    const QPainterPath triangle = playTriangle(7, 4.5, 19.5, 19.5);
    // Filling and then stroking in the same colour lets the stroke's round joins round off the
    // triangle's corners.
    painter.fillPath(triangle, color);
    painter.strokePath(triangle, pen(color, 1.6));
}

void drawPause(QPainter& painter, const QColor& color) {
    QPainterPath bars;
    bars.addRoundedRect(QRectF(6, 4.5, 4.4, 15), 1.4, 1.4);
    bars.addRoundedRect(QRectF(13.6, 4.5, 4.4, 15), 1.4, 1.4);
    painter.fillPath(bars, color);
}

void drawXmark(QPainter& painter, const QColor& color) {
    painter.setPen(pen(color, 2.2));
    painter.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
    painter.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
}

void drawPlayCircle(QPainter& painter, const QColor& color) {
    painter.setPen(pen(color, 1.8));
    // The brush is cleared so the ring is only outlined, whatever brush the caller left set.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(12, 12), 9.6, 9.6);
    const QPainterPath triangle = playTriangle(9.8, 7.6, 16.4, 16.6);
    painter.fillPath(triangle, color);
    painter.strokePath(triangle, pen(color, 1.0));
}

void drawSpeaker(QPainter& painter, const QColor& color) {
    QPainterPath body;
    body.moveTo(2.8, 9.2);
    body.lineTo(6.6, 9.2);
    body.lineTo(11.4, 5.0);
    body.lineTo(11.4, 19.0);
    body.lineTo(6.6, 14.8);
    body.lineTo(2.8, 14.8);
    body.closeSubpath();
    painter.fillPath(body, color);
    painter.strokePath(body, pen(color, 1.4));
    painter.setPen(pen(color, 1.8));
    painter.setBrush(Qt::NoBrush);
    // Qt's angles are sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(QRectF(10.0, 8.0, 8.0, 8.0), -50 * 16, 100 * 16);
    // Both arcs are centred on three o'clock, the outer spanning 104° against the inner one's
    // 100°, so the waves open to the right of the body.
    painter.drawArc(QRectF(8.6, 4.6, 14.8, 14.8), -52 * 16, 104 * 16);
}

// A magnifying glass with a mark in its lens: '+', '-' or '1'.
void drawMagnifier(QPainter& painter, const QColor& color, char mark) {
    const QPointF centre(10, 10);
    painter.setPen(pen(color, 1.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 7, 7);
    painter.setPen(pen(color, 2.6));
    // The handle runs down and to the right from the lens's edge, thicker than the ring.
    painter.drawLine(QPointF(15.2, 15.2), QPointF(20.6, 20.6));
    painter.setPen(pen(color, 1.8));
    switch (mark) {
        case '+':
            painter.drawLine(QPointF(6.8, 10), QPointF(13.2, 10));
            painter.drawLine(QPointF(10, 6.8), QPointF(10, 13.2));
            break;
        case '-':
            painter.drawLine(QPointF(6.8, 10), QPointF(13.2, 10));
            break;
        // Any mark other than '+' or '-' draws the '1'.
        default: {
            QPainterPath one;
            one.moveTo(8.6, 7.8);
            one.lineTo(10.6, 6.6);
            one.lineTo(10.6, 13.4);
            painter.strokePath(one, pen(color, 1.7));
            break;
        }
    }
}

// The names has and paint accept; paint's final else relies on has having passed and on every
// other name being tested first, so it draws only for "pause.fill".
constexpr std::array<std::string_view, 8> names = {"play.circle",
                                                   "speaker.wave.2",
                                                   "plus.magnifyingglass",
                                                   "minus.magnifyingglass",
                                                   "1.magnifyingglass",
                                                   "xmark",
                                                   "play.fill",
                                                   "pause.fill"};

}  // namespace

bool LiveSymbols::has(std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool LiveSymbols::paint(QPainter& painter, std::string_view name, const QRectF& box,
                        const QColor& color) {
    if (!has(name)) {
        return false;
    }
    // A 40 by 30 box gives a side of 30: the origin moves 15 left of and above the box's centre,
    // and each grid unit becomes 30 / 24 = 1.25 pixels.
    const double side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / grid, side / grid);
    if (name == "play.circle") {
        drawPlayCircle(painter, color);
    } else if (name == "speaker.wave.2") {
        drawSpeaker(painter, color);
    } else if (name == "plus.magnifyingglass") {
        drawMagnifier(painter, color, '+');
    } else if (name == "minus.magnifyingglass") {
        drawMagnifier(painter, color, '-');
    } else if (name == "1.magnifyingglass") {
        drawMagnifier(painter, color, '1');
    } else if (name == "xmark") {
        drawXmark(painter, color);
    } else if (name == "play.fill") {
        drawPlay(painter, color);
    } else {
        drawPause(painter, color);
    }
    painter.restore();
    return true;
}

}  // namespace vz
