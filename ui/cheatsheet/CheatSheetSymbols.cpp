/*
 * Draws the cheat sheet's symbols in one colour. Three are stroked here on a 24-unit grid, four
 * others are handed to the search panel's symbols, and any other name is refused. For its own
 * symbols, paint() maps the grid onto the largest square centred in the box, then restores the
 * painter so the transform and render hint do not leak to the caller.
 */
#include "ui/cheatsheet/CheatSheetSymbols.hpp"

#include <QPainterPath>
#include <algorithm>

#include "ui/search/SearchSymbols.hpp"

namespace vz {

namespace {

// The design square's side; every coordinate in the drawing functions is in these units.
constexpr double grid = 24;

QPen pen(const QColor& color, double width) {
    // Round caps and joins keep the thin strokes soft at small sizes.
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The Command key's sign: a square whose sides run on into a loop at each corner.
void command(QPainter& p, const QColor& color) {
    QPainterPath quarter;
    const QRectF loop(3, 3, 6, 6);
    quarter.arcMoveTo(loop, 0);
    // Starting at angle 0 and sweeping 270 degrees counter-clockwise leaves open the lower-right
    // quarter of the loop, where the two sides run in.
    quarter.arcTo(loop, 0, 270);
    quarter.moveTo(9, 6);
    quarter.lineTo(9, 12);
    quarter.moveTo(6, 9);
    quarter.lineTo(12, 9);
    // One corner is drawn four times, turned a quarter turn about the grid's centre (12, 12) each
    // time, which closes the square and gives four loops.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(12, 12);
        p.rotate(90.0 * i);
        p.translate(-12, -12);
        p.strokePath(quarter, pen(color, 1.9));
        p.restore();
    }
}

void keyboard(QPainter& p, const QColor& color) {
    QPainterPath body;
    body.addRoundedRect(QRectF(1.8, 5.4, 20.4, 13.2), 2.6, 2.6);
    p.strokePath(body, pen(color, 1.6));
    // Two rows of keys and the space bar.
    for (int row = 0; row < 2; ++row) {
        for (int key = 0; key < 5; ++key) {
            // Keys step 3.3 across and 3.0 down. The fifth key starts at 17.8 and ends at 19.7,
            // inside the body's right edge at 22.2.
            p.fillRect(QRectF(4.6 + key * 3.3, 8.2 + row * 3.0, 1.9, 1.7), color);
        }
    }
    QPainterPath space;
    space.moveTo(8.2, 15.2);
    space.lineTo(15.8, 15.2);
    p.strokePath(space, pen(color, 1.7));
}

// A card with a plus, in front of another whose edges show above and to the right of it.
void plusOnRectangle(QPainter& p, const QColor& color) {
    const QRectF frontCard(2.2, 7.6, 15.4, 14);
    QPainterPath back;
    back.addRoundedRect(QRectF(6.4, 2.4, 15.4, 14), 2.4, 2.4);
    QPainterPathStroker outline;
    outline.setWidth(1.6);
    outline.setJoinStyle(Qt::RoundJoin);
    QPainterPath hidden;
    // The back card's outline is cut away wherever it comes within 2 units of the front card,
    // leaving a gap between the two outlines.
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

bool ownSymbol(std::string_view name) {
    return name == "command" || name == "keyboard" || name == "plus.rectangle.on.rectangle";
}

}  // namespace

bool CheatSheetSymbols::has(std::string_view name) {
    // A borrowed name counts only if the search symbols also have it.
    return ownSymbol(name) ||
           ((name == "magnifyingglass" || name == "pin" || name == "checkmark.circle" ||
             name == "exclamationmark.triangle.fill") &&
            SearchSymbols::has(name));
}

bool CheatSheetSymbols::paint(QPainter& painter, std::string_view name, const QRectF& box,
                              const QColor& color) {
    if (!ownSymbol(name)) {
        // Borrowed names are drawn by the search symbols into the box as given. For an unknown
        // name, has() is false and nothing is drawn.
        return has(name) && SearchSymbols::paint(painter, name, box, color);
    }
    const double side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / grid, side / grid);
    if (name == "command") {
        command(painter, color);
    } else if (name == "keyboard") {
        keyboard(painter, color);
    } else {
        plusOnRectangle(painter, color);
    }
    painter.restore();
    return true;
}

}  // namespace vz
