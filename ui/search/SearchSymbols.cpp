/*
 * Draws a fixed set of named symbols as vector line art designed on a 24-unit grid. paint checks
 * the name against the names() list, then maps the grid onto the largest square centred in the box
 * by translating and scaling the painter, and draw picks the helper for the name, which strokes or
 * fills QPainterPaths in grid units. Filled symbols subtract the stroked outline of their marks,
 * so the marks show what lies behind. The painter is saved and restored around each drawing, so
 * the caller's pen, brush and transform come back unchanged.
 */
#include "ui/search/SearchSymbols.hpp"

#include <QPainterPath>
#include <algorithm>
#include <array>

namespace vz {

namespace {

// Every coordinate in draw and its helpers is in these units; paint scales by side / grid, so in a
// 12-point box one unit is half a point.
constexpr double grid = 24;
constexpr double stroke = 2.0;

// Round caps and joins soften the ends of open strokes such as the needle and the chevron; the
// width is in grid units and scales with the painter.
QPen pen(const QColor& color, double width = stroke) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void magnifier(QPainter& p, const QColor& color, const QPointF& centre, double radius) {
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(color));
    p.drawEllipse(centre, radius, radius);
    // 0.7071 is about cos 45°, so centre + (d, d) lies on the ring toward the lower right; the
    // handle starts 0.6 beyond it and always ends at (21, 21). For radius 6.8 at (10, 10), d is
    // about 4.81, so the handle runs from about (15.4, 15.4) to (21, 21).
    const double d = radius * 0.7071;
    QPainterPath handle;
    handle.moveTo(centre.x() + d + 0.6, centre.y() + d + 0.6);
    handle.lineTo(21, 21);
    p.strokePath(handle, pen(color, stroke + 0.6));
}

// A filled shape with strokes cut out of it, so the cut-outs show what lies behind.
void filledWithCutOut(QPainter& p, const QPainterPath& shape, const QPainterPath& cut,
                      double cutWidth, const QColor& color) {
    // The cut paths become outlines cutWidth wide and are subtracted from the shape, so the fill
    // leaves transparent gaps instead of painting the marks in another colour.
    QPainterPathStroker stroker;
    stroker.setWidth(cutWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    p.fillPath(shape.subtracted(stroker.createStroke(cut)), color);
}

QPainterPath pinHead() {
    QPainterPath head;
    head.moveTo(8.2, 2.6);
    head.lineTo(15.8, 2.6);
    head.lineTo(14.6, 9.4);
    head.lineTo(18.2, 13.6);
    head.lineTo(5.8, 13.6);
    head.lineTo(9.4, 9.4);
    head.closeSubpath();
    return head;
}

void pin(QPainter& p, bool filled, const QColor& color) {
    const QPainterPath head = pinHead();
    // The filled head is also stroked at 1.4 so its corners are rounded like the outlined one.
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

void draw(QPainter& p, std::string_view name, const QColor& color) {
    if (name == "magnifyingglass") {
        magnifier(p, color, QPointF(10, 10), 6.8);
    } else if (name == "text.magnifyingglass") {
        magnifier(p, color, QPointF(13.2, 11), 6.6);
        QPainterPath lines;
        // Three short lines beside the lens: the two above y = 10 end at 4.4, the third at 5.6; a
        // longer line at 18.4 runs beneath the lens.
        for (double y : {4.6, 9.2, 13.8}) {
            lines.moveTo(1.6, y);
            lines.lineTo(y < 10 ? 4.4 : 5.6, y);
        }
        lines.moveTo(1.6, 18.4);
        lines.lineTo(8.4, 18.4);
        p.strokePath(lines, pen(color, 1.6));
    } else if (name == "xmark.circle.fill") {
        QPainterPath disc;
        disc.addEllipse(QPointF(12, 12), 10, 10);
        QPainterPath cross;
        cross.moveTo(8.4, 8.4);
        cross.lineTo(15.6, 15.6);
        cross.moveTo(15.6, 8.4);
        cross.lineTo(8.4, 15.6);
        filledWithCutOut(p, disc, cross, 2.2, color);
    } else if (name == "pin" || name == "pin.fill") {
        pin(p, name == "pin.fill", color);
    } else if (name == "checkmark.circle") {
        p.setBrush(Qt::NoBrush);
        p.setPen(pen(color, 1.7));
        p.drawEllipse(QPointF(12, 12), 9.6, 9.6);
        QPainterPath tick;
        tick.moveTo(7.6, 12.4);
        tick.lineTo(10.8, 15.6);
        tick.lineTo(16.6, 8.6);
        p.strokePath(tick, pen(color, 1.9));
    } else if (name == "exclamationmark.triangle.fill") {
        QPainterPath triangle;
        triangle.moveTo(12, 2.4);
        triangle.lineTo(22.4, 20.6);
        triangle.lineTo(1.6, 20.6);
        triangle.closeSubpath();
        QPainterPathStroker round;
        round.setWidth(2.4);
        round.setJoinStyle(Qt::RoundJoin);
        // Uniting the triangle with its own 2.4-wide stroke rounds its corners and grows it by 1.2
        // on every side.
        const QPainterPath body = triangle.united(round.createStroke(triangle));
        QPainterPath mark;
        mark.moveTo(12, 8.4);
        mark.lineTo(12, 13.6);
        // A 0.1-long segment: the stroker's round caps turn it into a round dot 2.3 wide.
        mark.moveTo(12, 17.2);
        mark.lineTo(12, 17.3);
        filledWithCutOut(p, body, mark, 2.3, color);
    } else if (name == "chevron.down") {
        QPainterPath chevron;
        chevron.moveTo(5.6, 9);
        chevron.lineTo(12, 15.4);
        chevron.lineTo(18.4, 9);
        p.strokePath(chevron, pen(color, 2.4));
    }
}

// The names paint accepts, since has gates it; each one needs a matching branch in draw, or paint
// returns true while drawing nothing.
const std::array<std::string_view, 8>& names() {
    static const std::array<std::string_view, 8> list = {
        "magnifyingglass",  "text.magnifyingglass",          "xmark.circle.fill", "pin", "pin.fill",
        "checkmark.circle", "exclamationmark.triangle.fill", "chevron.down"};
    return list;
}

}  // namespace

bool SearchSymbols::has(std::string_view name) {
    return std::find(names().begin(), names().end(), name) != names().end();
}

bool SearchSymbols::paint(QPainter& painter, std::string_view name, const QRectF& box,
                          const QColor& color) {
    if (!has(name)) {
        return false;
    }
    // The smaller side keeps the symbol square: for a 40 × 20 box, side is 20, and the origin
    // moves to 10 right of the box's left edge and to its top.
    const double side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / grid, side / grid);
    draw(painter, name, color);
    painter.restore();
    return true;
}

}  // namespace vz
