#include "ui/design/PaintedSymbols.hpp"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

namespace vz {

namespace {

// Every symbol is drawn on a square of this many units.
constexpr double grid = 24;
constexpr double stroke = 2.0;

QPen pen(const QColor& color, double width = stroke) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A filled shape with strokes cut out of it, so the cut-outs show what lies behind.
void filledWithCutOut(QPainter& p, const QPainterPath& shape, const QPainterPath& cut,
                      double cutWidth, const QColor& color) {
    QPainterPathStroker stroker;
    stroker.setWidth(cutWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    p.fillPath(shape.subtracted(stroker.createStroke(cut)), color);
}

// ---- Search and lists ---------------------------------------------------------------------------

// A lens with its handle running down to the bottom-right corner.
void lens(QPainter& p, const QColor& color, const QPointF& centre, double radius) {
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(color));
    p.drawEllipse(centre, radius, radius);
    const double d = radius * 0.7071;
    QPainterPath handle;
    handle.moveTo(centre.x() + d + 0.6, centre.y() + d + 0.6);
    handle.lineTo(21, 21);
    p.strokePath(handle, pen(color, stroke + 0.6));
}

void magnifyingGlass(QPainter& p, const QColor& color) {
    lens(p, color, QPointF(10, 10), 6.8);
}

// A lens over lines of text.
void textMagnifyingGlass(QPainter& p, const QColor& color) {
    lens(p, color, QPointF(13.2, 11), 6.6);
    QPainterPath lines;
    for (double y : {4.6, 9.2, 13.8}) {
        lines.moveTo(1.6, y);
        lines.lineTo(y < 10 ? 4.4 : 5.6, y);
    }
    lines.moveTo(1.6, 18.4);
    lines.lineTo(8.4, 18.4);
    p.strokePath(lines, pen(color, 1.6));
}

void xmarkCircleFill(QPainter& p, const QColor& color) {
    QPainterPath disc;
    disc.addEllipse(QPointF(12, 12), 10, 10);
    QPainterPath cross;
    cross.moveTo(8.4, 8.4);
    cross.lineTo(15.6, 15.6);
    cross.moveTo(15.6, 8.4);
    cross.lineTo(8.4, 15.6);
    filledWithCutOut(p, disc, cross, 2.2, color);
}

// An upright push pin: its head outlined or filled, and its needle.
void pin(QPainter& p, const QColor& color, bool filled) {
    QPainterPath head;
    head.moveTo(8.2, 2.6);
    head.lineTo(15.8, 2.6);
    head.lineTo(14.6, 9.4);
    head.lineTo(18.2, 13.6);
    head.lineTo(5.8, 13.6);
    head.lineTo(9.4, 9.4);
    head.closeSubpath();
    if (filled) {
        p.fillPath(head, color);
        p.strokePath(head, pen(color, 1.4));
    } else {
        p.strokePath(head, pen(color, 1.8));
    }
    QPainterPath needle;
    needle.moveTo(12, 13.6);
    needle.lineTo(12, 21.6);
    p.strokePath(needle, pen(color, 1.8));
}

void checkmarkCircle(QPainter& p, const QColor& color) {
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(color, 1.7));
    p.drawEllipse(QPointF(12, 12), 9.6, 9.6);
    QPainterPath tick;
    tick.moveTo(7.6, 12.4);
    tick.lineTo(10.8, 15.6);
    tick.lineTo(16.6, 8.6);
    p.strokePath(tick, pen(color, 1.9));
}

void exclamationmarkTriangleFill(QPainter& p, const QColor& color) {
    QPainterPath triangle;
    triangle.moveTo(12, 2.4);
    triangle.lineTo(22.4, 20.6);
    triangle.lineTo(1.6, 20.6);
    triangle.closeSubpath();
    QPainterPathStroker round;
    round.setWidth(2.4);
    round.setJoinStyle(Qt::RoundJoin);
    const QPainterPath body = triangle.united(round.createStroke(triangle));
    QPainterPath mark;
    mark.moveTo(12, 8.4);
    mark.lineTo(12, 13.6);
    mark.moveTo(12, 17.2);
    mark.lineTo(12, 17.3);
    filledWithCutOut(p, body, mark, 2.3, color);
}

// A ring with an upright mark and its dot: a problem to look at. (The icon themes' "important"
// emblem is a filled badge whose mark is another colour, so tinted whole it reads as a blot.)
void exclamationmarkCircle(QPainter& p, const QColor& color) {
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(color, 1.7));
    p.drawEllipse(QPointF(12, 12), 9.6, 9.6);
    QPainterPath mark;
    mark.moveTo(12, 6.8);
    mark.lineTo(12, 13.2);
    mark.moveTo(12, 16.8);
    mark.lineTo(12, 16.9);
    p.strokePath(mark, pen(color, 2.2));
}

void exclamationmarkCircleFill(QPainter& p, const QColor& color) {
    QPainterPath disc;
    disc.addEllipse(QPointF(12, 12), 10, 10);
    QPainterPath mark;
    mark.moveTo(12, 6.8);
    mark.lineTo(12, 13.2);
    mark.moveTo(12, 16.8);
    mark.lineTo(12, 16.9);
    filledWithCutOut(p, disc, mark, 2.3, color);
}

// A ring drawn in dashes: something begun and not yet whole.
void circleDashed(QPainter& p, const QColor& color) {
    QPen dashed = pen(color, 1.8);
    dashed.setCapStyle(Qt::FlatCap);
    // Twelve dashes round the ring, each a little longer than its gap.
    constexpr double radius = 9;
    const double step = 2 * 3.14159265358979 * radius / 12 / dashed.widthF();
    dashed.setDashPattern({step * 0.55, step * 0.45});
    p.setBrush(Qt::NoBrush);
    p.setPen(dashed);
    p.drawEllipse(QPointF(12, 12), radius, radius);
}

void chevronDown(QPainter& p, const QColor& color) {
    QPainterPath chevron;
    chevron.moveTo(5.6, 9);
    chevron.lineTo(12, 15.4);
    chevron.lineTo(18.4, 9);
    p.strokePath(chevron, pen(color, 2.4));
}

// ---- Keys and cards -----------------------------------------------------------------------------

// A card with a plus, in front of another whose edges show above and to the right of it.
void plusRectangleOnRectangle(QPainter& p, const QColor& color) {
    const QRectF frontCard(2.2, 7.6, 15.4, 14);
    QPainterPath back;
    back.addRoundedRect(QRectF(6.4, 2.4, 15.4, 14), 2.4, 2.4);
    QPainterPathStroker outline;
    outline.setWidth(1.6);
    outline.setJoinStyle(Qt::RoundJoin);
    QPainterPath hidden;
    hidden.addRoundedRect(frontCard.adjusted(-2, -2, 2, 2), 4.2, 4.2);
    p.fillPath(outline.createStroke(back).subtracted(hidden), color);
    QPainterPath front;
    front.addRoundedRect(frontCard, 2.4, 2.4);
    p.strokePath(front, pen(color, 1.7));
    const QPointF centre = frontCard.center();
    QPainterPath plus;
    plus.moveTo(centre.x(), centre.y() - 3.6);
    plus.lineTo(centre.x(), centre.y() + 3.6);
    plus.moveTo(centre.x() - 3.6, centre.y());
    plus.lineTo(centre.x() + 3.6, centre.y());
    p.strokePath(plus, pen(color, 1.8));
}

// ---- Things of the picker
// ------------------------------------------------------------------------

// The picker's symbols whose theme icon shows something else, or the same picture as another
// symbol's (the theme's toolbox for both tools, its sliders for settings too, a clock for the
// alarm, a warning box for an app).

// A lightning bolt, outlined: the theme's own is drawn too small to read beside the others.
void bolt(QPainter& p, const QColor& color) {
    QPainterPath flash;
    flash.moveTo(14.2, 2.2);
    flash.lineTo(5.4, 13.4);
    flash.lineTo(11.4, 13.4);
    flash.lineTo(9.8, 21.8);
    flash.lineTo(18.6, 10.2);
    flash.lineTo(12.6, 10.2);
    flash.closeSubpath();
    p.strokePath(flash, pen(color, 1.7));
}

// A gear: eight square teeth round a ring, its hole cut out.
void gearshape(QPainter& p, const QColor& color) {
    constexpr double pi = 3.14159265358979;
    const QPointF centre(12, 12);
    QPainterPath gear;
    constexpr int teeth = 8;
    constexpr double outer = 10.4;
    constexpr double inner = 7.6;
    for (int i = 0; i < teeth * 2; ++i) {
        // Each tooth and each gap spans a sixteenth of the turn, the tooth a little narrower.
        const double radius = i % 2 == 0 ? outer : inner;
        const double half = (i % 2 == 0 ? 0.36 : 0.64) * pi / teeth;
        const double middle = i * pi / teeth;
        for (const double angle : {middle - half, middle + half}) {
            const QPointF point(centre.x() + radius * std::cos(angle),
                                centre.y() + radius * std::sin(angle));
            if (gear.elementCount() == 0) {
                gear.moveTo(point);
            } else {
                gear.lineTo(point);
            }
        }
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 3.2, 3.2);
    p.fillPath(gear.subtracted(hole), color);
}

// A claw hammer lying from the bottom left to the top right: its handle and its head.
void hammer(QPainter& p, const QColor& color) {
    p.save();
    p.translate(12, 12);
    p.rotate(-45);
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-1.5, -3.2, 3, 14.6), 1.5, 1.5);
    QPainterPath head;
    head.moveTo(-8.4, -8.6);
    head.lineTo(4.6, -8.6);
    head.quadTo(8.6, -8.2, 8.8, -5.2);
    head.lineTo(6.8, -4.6);
    head.quadTo(6.2, -3.6, 4.6, -3.4);
    head.lineTo(-8.4, -3.4);
    head.closeSubpath();
    p.fillPath(handle.united(head), color);
    p.restore();
}

// An alarm clock: a ring with its hands, two bells on top and two feet.
void alarm(QPainter& p, const QColor& color) {
    const QPointF centre(12, 13.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(color, 1.8));
    p.drawEllipse(centre, 7.6, 7.6);
    QPainterPath hands;
    hands.moveTo(12, 8.8);
    hands.lineTo(12, 13.4);
    hands.lineTo(15, 15.2);
    p.strokePath(hands, pen(color, 1.7));
    QPainterPath bells;
    bells.addEllipse(QRectF(1.6, 1.8, 6.4, 6.4));
    bells.addEllipse(QRectF(16, 1.8, 6.4, 6.4));
    QPainterPath face;
    face.addEllipse(centre, 9.2, 9.2);
    p.fillPath(bells.subtracted(face), color);
    QPainterPath feet;
    feet.moveTo(7.2, 19.6);
    feet.lineTo(5.4, 22);
    feet.moveTo(16.8, 19.6);
    feet.lineTo(18.6, 22);
    p.strokePath(feet, pen(color, 1.8));
}

// An app: the rounded square of an app's icon, outlined, with an arrow leaving it up to the
// right, as an app is opened (alone, the square would read as a check box).
void app(QPainter& p, const QColor& color) {
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2.6, 2.6, 18.8, 18.8), 5, 5);
    p.strokePath(tile, pen(color, 1.8));
    QPainterPath arrow;
    arrow.moveTo(8.2, 15.8);
    arrow.lineTo(15.4, 8.6);
    arrow.moveTo(9.8, 8.6);
    arrow.lineTo(15.4, 8.6);
    arrow.lineTo(15.4, 14.2);
    p.strokePath(arrow, pen(color, 1.9));
}

// ---- Media, sound and zoom ----------------------------------------------------------------------

// A triangle pointing right, with softened corners.
QPainterPath playTriangle(double left, double top, double bottom, double tip) {
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(tip, (top + bottom) / 2);
    path.lineTo(left, bottom);
    path.closeSubpath();
    return path;
}

void playFill(QPainter& p, const QColor& color) {
    const QPainterPath triangle = playTriangle(7, 4.5, 19.5, 19.5);
    p.fillPath(triangle, color);
    p.strokePath(triangle, pen(color, 1.6));
}

void pauseFill(QPainter& p, const QColor& color) {
    QPainterPath bars;
    bars.addRoundedRect(QRectF(6, 4.5, 4.4, 15), 1.4, 1.4);
    bars.addRoundedRect(QRectF(13.6, 4.5, 4.4, 15), 1.4, 1.4);
    p.fillPath(bars, color);
}

void xmark(QPainter& p, const QColor& color) {
    p.setPen(pen(color, 2.2));
    p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
    p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
}

void playCircle(QPainter& p, const QColor& color) {
    p.setPen(pen(color, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 9.6, 9.6);
    const QPainterPath triangle = playTriangle(9.8, 7.6, 16.4, 16.6);
    p.fillPath(triangle, color);
    p.strokePath(triangle, pen(color, 1.0));
}

void speakerWave2(QPainter& p, const QColor& color) {
    QPainterPath body;
    body.moveTo(2.8, 9.2);
    body.lineTo(6.6, 9.2);
    body.lineTo(11.4, 5.0);
    body.lineTo(11.4, 19.0);
    body.lineTo(6.6, 14.8);
    body.lineTo(2.8, 14.8);
    body.closeSubpath();
    p.fillPath(body, color);
    p.strokePath(body, pen(color, 1.4));
    p.setPen(pen(color, 1.8));
    p.setBrush(Qt::NoBrush);
    // Qt's angles are sixteenths of a degree, counter-clockwise from three o'clock.
    p.drawArc(QRectF(10.0, 8.0, 8.0, 8.0), -50 * 16, 100 * 16);
    p.drawArc(QRectF(8.6, 4.6, 14.8, 14.8), -52 * 16, 104 * 16);
}

// A zoom magnifier with a mark in its lens: '+', '-' or '1'.
void zoomMagnifier(QPainter& p, const QColor& color, char mark) {
    const QPointF centre(10, 10);
    p.setPen(pen(color, 1.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 7, 7);
    p.setPen(pen(color, 2.6));
    p.drawLine(QPointF(15.2, 15.2), QPointF(20.6, 20.6));
    p.setPen(pen(color, 1.8));
    switch (mark) {
        case '+':
            p.drawLine(QPointF(6.8, 10), QPointF(13.2, 10));
            p.drawLine(QPointF(10, 6.8), QPointF(10, 13.2));
            break;
        case '-':
            p.drawLine(QPointF(6.8, 10), QPointF(13.2, 10));
            break;
        default: {
            QPainterPath one;
            one.moveTo(8.6, 7.8);
            one.lineTo(10.6, 6.6);
            one.lineTo(10.6, 13.4);
            p.strokePath(one, pen(color, 1.7));
            break;
        }
    }
}

using Draw = void (*)(QPainter&, const QColor&);

const std::map<std::string_view, Draw>& drawings() {
    // clang-format off
    static const std::map<std::string_view, Draw> table = {
        {"1.magnifyingglass",             [](QPainter& p, const QColor& c) { zoomMagnifier(p, c, '1'); }},
        {"alarm",                         alarm},
        {"app",                           app},
        {"bolt",                          bolt},
        {"checkmark.circle",              checkmarkCircle},
        {"chevron.down",                  chevronDown},
        {"circle.dashed",                 circleDashed},
        {"exclamationmark.circle",        exclamationmarkCircle},
        {"exclamationmark.circle.fill",   exclamationmarkCircleFill},
        {"exclamationmark.triangle.fill", exclamationmarkTriangleFill},
        {"gearshape",                     gearshape},
        {"hammer",                        hammer},
        {"magnifyingglass",               magnifyingGlass},
        {"minus.magnifyingglass",         [](QPainter& p, const QColor& c) { zoomMagnifier(p, c, '-'); }},
        {"pause.fill",                    pauseFill},
        {"pin",                           [](QPainter& p, const QColor& c) { pin(p, c, false); }},
        {"pin.fill",                      [](QPainter& p, const QColor& c) { pin(p, c, true); }},
        {"play.circle",                   playCircle},
        {"play.fill",                     playFill},
        {"plus.magnifyingglass",          [](QPainter& p, const QColor& c) { zoomMagnifier(p, c, '+'); }},
        {"plus.rectangle.on.rectangle",   plusRectangleOnRectangle},
        {"speaker.wave.2",                speakerWave2},
        {"text.magnifyingglass",          textMagnifyingGlass},
        {"xmark",                         xmark},
        {"xmark.circle.fill",             xmarkCircleFill},
    };
    // clang-format on
    return table;
}

}  // namespace

const std::vector<std::string_view>& PaintedSymbols::names() {
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, draw] : drawings()) {
            out.push_back(name);
        }
        return out;
    }();
    return list;
}

bool PaintedSymbols::has(std::string_view name) {
    return drawings().contains(name);
}

bool PaintedSymbols::paint(QPainter& painter, std::string_view name, const QRectF& box,
                           const QColor& color) {
    const auto found = drawings().find(name);
    if (found == drawings().end()) {
        return false;
    }
    const double side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / grid, side / grid);
    found->second(painter, color);
    painter.restore();
    return true;
}

}  // namespace vz
