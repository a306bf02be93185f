/*
 * Draws a fixed set of meeting symbols as vector paths in one colour: a microphone, a camera and a
 * hung-up handset. `paint` first checks the name with `has`. The handset is matched by name alone;
 * every other name maps through `design` to a Design that picks mic or camera, filled or outlined,
 * slashed or not. The painter is moved and scaled so the 24-unit design grid fills the largest
 * square centred in the box. For a slashed design it clips a gap along the slash, draws the shape,
 * then draws the slash unclipped, with the painter's state saved and restored around all of it.
 */
#include "ui/meeting/MeetingSymbols.hpp"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <optional>

namespace vz {

namespace {

// Side of the square that every path coordinate is designed on; `paint` scales by side / grid.
constexpr double grid = 24;
// Line width in grid units, shared by the outlines, the mic's stand and the slash; the slash's gap
// is 2.6 times it.
constexpr double stroke = 1.9;

// The three choices a symbol name selects among.
struct Design {
    bool mic = false;  // otherwise the camera
    bool filled = false;
    bool slashed = false;
};

// The microphone's body and, stroked, its holder and stand.
void drawMic(QPainter& painter, bool filled, const QColor& color) {
    const QRectF body(8.4, 2.2, 7.2, 12.6);
    QPainterPath capsule;
    capsule.addRoundedRect(body, 3.6, 3.6);
    QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (filled) {
        painter.fillPath(capsule, color);
    } else {
        painter.strokePath(capsule, pen);
    }
    QPainterPath holder;
    holder.moveTo(5.4, 10.8);
    // The lower half of a circle centred at (12, 11) with radius 6.6, from its left point round
    // the bottom to its right point; its lowest point, y 17.6, is where the stem below begins.
    holder.arcTo(QRectF(5.4, 4.4, 13.2, 13.2), 180, 180);
    holder.moveTo(12, 17.6);
    holder.lineTo(12, 20.8);
    holder.moveTo(8.6, 21.2);
    holder.lineTo(15.4, 21.2);
    painter.strokePath(holder, pen);
}

void drawCamera(QPainter& painter, bool filled, const QColor& color) {
    QPainterPath body;
    body.addRoundedRect(QRectF(1.8, 6.4, 13.8, 11.2), 2.8, 2.8);
    QPainterPath lens;
    lens.moveTo(17, 10.4);
    lens.lineTo(21.6, 7.6);
    lens.cubicTo(21.9, 7.4, 22.2, 7.6, 22.2, 8.0);
    lens.lineTo(22.2, 16.0);
    lens.cubicTo(22.2, 16.4, 21.9, 16.6, 21.6, 16.4);
    lens.lineTo(17, 13.6);
    lens.closeSubpath();
    QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (filled) {
        painter.fillPath(body, color);
        painter.fillPath(lens, color);
        // A thin stroke over the filled lens rounds its sharp corners and widens the lens by 0.4
        // units on each side.
        painter.strokePath(lens, QPen(color, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        painter.strokePath(body, pen);
        painter.strokePath(lens, pen);
    }
}

// A handset lying on its back: the sign for hanging up.
void drawPhoneDown(QPainter& painter, const QColor& color) {
    // Symmetric about x = 12: the arched top, then the right earpiece, the dip between the
    // earpieces and the left earpiece; it is only filled, never stroked.
    QPainterPath path;
    path.moveTo(2, 14.4);
    path.cubicTo(2, 10.3, 7, 7.8, 12, 7.8);
    path.cubicTo(17, 7.8, 22, 10.3, 22, 14.4);
    path.lineTo(22, 15.4);
    path.cubicTo(22, 16.4, 21.2, 17.1, 20.2, 16.9);
    path.lineTo(17.2, 16.3);
    path.cubicTo(16.4, 16.1, 15.9, 15.5, 15.9, 14.7);
    path.lineTo(15.9, 13.1);
    path.cubicTo(13.4, 12.5, 10.6, 12.5, 8.1, 13.1);
    path.lineTo(8.1, 14.7);
    path.cubicTo(8.1, 15.5, 7.6, 16.1, 6.8, 16.3);
    path.lineTo(3.8, 16.9);
    path.cubicTo(2.8, 17.1, 2, 16.4, 2, 15.4);
    path.closeSubpath();
    painter.fillPath(path, color);
}

// Returns nullopt for every other name, including "phone.down.fill", which has no Design and is
// handled apart.
std::optional<Design> design(std::string_view name) {
    if (name == "mic") {
        return Design{true, false, false};
    }
    if (name == "mic.fill") {
        return Design{true, true, false};
    }
    if (name == "mic.slash.fill") {
        return Design{true, true, true};
    }
    if (name == "video") {
        return Design{false, false, false};
    }
    if (name == "video.fill") {
        return Design{false, true, false};
    }
    if (name == "video.slash.fill") {
        return Design{false, true, true};
    }
    return std::nullopt;
}

}  // namespace

bool MeetingSymbols::has(std::string_view name) {
    // The handset is named here on its own because `design` has no entry for it.
    return name == "phone.down.fill" || design(name).has_value();
}

bool MeetingSymbols::paint(QPainter& painter, std::string_view name, const QRectF& box,
                           const QColor& color) {
    if (!has(name)) {
        return false;
    }
    // The symbol stays square. For example, a 100×40 box gives side 40 and a scale of 40/24 ≈
    // 1.67, with the square 20 units left of the box's centre.
    const double side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / grid, side / grid);
    if (name == "phone.down.fill") {
        drawPhoneDown(painter, color);
        // Restored before the early return so the caller's painter keeps its transform and render
        // hints.
        painter.restore();
        return true;
    }
    // The dereference holds: `has` passed and the handset has already returned.
    const Design d = *design(name);
    // A slash cuts a gap through the symbol and is drawn in it.
    QLineF slash(4.2, 2.6, 20.2, 21.4);
    if (d.slashed) {
        QPainterPath line;
        line.moveTo(slash.p1());
        line.lineTo(slash.p2());
        QPainterPathStroker gap;
        gap.setWidth(stroke * 2.6);
        gap.setCapStyle(Qt::RoundCap);
        QPainterPath everything;
        // A rectangle three grids wide, starting one grid before the origin, covers the symbol
        // with margin. Subtracting the slash's widened stroke leaves everything except a band 2.6
        // strokes wide along the slash.
        everything.addRect(QRectF(-grid, -grid, 3 * grid, 3 * grid));
        painter.setClipPath(everything.subtracted(gap.createStroke(line)));
    }
    if (d.mic) {
        drawMic(painter, d.filled, color);
    } else {
        drawCamera(painter, d.filled, color);
    }
    if (d.slashed) {
        // Clipping is turned off so the slash itself lands in the gap. The gap is 4.94 units wide
        // and the slash 1.9, so 1.52 units stay empty on each side.
        painter.setClipping(false);
        painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(slash);
    }
    painter.restore();
    return true;
}

}  // namespace vz
