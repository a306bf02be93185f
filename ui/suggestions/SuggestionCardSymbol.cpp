/*
 * Draws three named line-art symbols into a square box in one colour, with every size taken as a
 * fraction of the box width. paint checks the name with draws, sets a round-capped pen a tenth of
 * the box width wide with no fill, then hands the box and stroke to one of three private drawing
 * helpers. It saves and restores the painter around the work, so the caller's pen, brush and hints
 * come back unchanged. Any other name draws nothing.
 */
#include "ui/suggestions/SuggestionCardSymbol.hpp"

#include <QPainterPath>

namespace vz {

namespace {

constexpr std::string_view keyboard = "keyboard";
constexpr std::string_view swap = "arrow.left.arrow.right.square";
constexpr std::string_view add = "plus.square.on.square";

// Proportions of the frame: the stroke, the corner of a square, the inset of a square.
constexpr double strokeRatio = 0.1;
// Corner radius as a share of the swap symbol's box width, or of the add symbol's square side.
constexpr double cornerRatio = 0.22;

void keyboardSymbol(QPainter& p, const QRectF& box, double stroke) {
    // The body spans the full width less half a stroke on each side, so its outline stays inside
    // the box, and it takes the middle 60% of the height.
    const QRectF body(box.left() + stroke / 2, box.top() + box.height() * 0.2, box.width() - stroke,
                      box.height() * 0.6);
    p.drawRoundedRect(body, box.width() * 0.12, box.width() * 0.12);
    // Two rows of keys and the space bar, as short strokes.
    const double keyW = body.width() / 6;
    const double rowGap = body.height() / 4;
    QPen keys = p.pen();
    keys.setCapStyle(Qt::RoundCap);
    // drawPoint takes its size from the pen width, so a slightly wider round-capped pen turns each
    // key into a round dot.
    keys.setWidthF(stroke * 1.1);
    p.setPen(keys);
    for (int row = 0; row < 2; ++row) {
        const double y = body.top() + rowGap * (row + 1);
        for (int k = 0; k < 4; ++k) {
            const double x = body.left() + keyW * (1 + k * 1.33);
            p.drawPoint(QPointF(x, y));
        }
    }
    const double y = body.top() + rowGap * 3;
    p.drawLine(QPointF(body.left() + keyW * 1.6, y), QPointF(body.right() - keyW * 1.6, y));
}

// The extra half stroke keeps the outline, which is centred on the path, inside the box; for a
// 15-wide box with a 1.5 stroke and a 0.9 inset the square is 15 − 1.8 − 1.5 = 11.7 wide.
QRectF square(const QRectF& box, double stroke, double inset) {
    return QRectF(box.left() + inset + stroke / 2, box.top() + inset + stroke / 2,
                  box.width() - 2 * inset - stroke, box.height() - 2 * inset - stroke);
}

void arrow(QPainter& p, QPointF from, QPointF to, double head) {
    p.drawLine(from, to);
    // The two head strokes run back from the tip against the direction of travel, so a
    // left-to-right arrow gets its head on the right.
    const double dir = to.x() > from.x() ? -1 : 1;
    p.drawLine(to, QPointF(to.x() + dir * head, to.y() - head));
    p.drawLine(to, QPointF(to.x() + dir * head, to.y() + head));
}

void swapSymbol(QPainter& p, const QRectF& box, double stroke) {
    const QRectF sq = square(box, stroke, box.width() * 0.06);
    const double r = box.width() * cornerRatio;
    p.drawRoundedRect(sq, r, r);
    const double inset = sq.width() * 0.24;
    const double head = sq.width() * 0.14;
    const double top = sq.top() + sq.height() * 0.36;
    const double bottom = sq.top() + sq.height() * 0.66;
    // The upper arrow points right and the lower one points left.
    arrow(p, QPointF(sq.left() + inset, top), QPointF(sq.right() - inset, top), head);
    arrow(p, QPointF(sq.right() - inset, bottom), QPointF(sq.left() + inset, bottom), head);
}

void addSymbol(QPainter& p, const QRectF& box, double stroke) {
    // Both squares have a side of 0.72 of the width, 10.8 for a 15-wide box; the back one sits at
    // the top-left corner and the front one at the bottom-right, and they overlap in the middle.
    const double side = box.width() * 0.72;
    const double r = side * cornerRatio;
    const QRectF back(box.left() + stroke / 2, box.top() + stroke / 2, side - stroke,
                      side - stroke);
    const QRectF front(box.right() - side + stroke / 2, box.bottom() - side + stroke / 2,
                       side - stroke, side - stroke);
    // The back square shows only where the front one does not cover it.
    QPainterPath hidden;
    hidden.addRect(box);
    QPainterPath cover;
    // The cover is the front square grown by one stroke, so the back outline stops a stroke short
    // of the front outline and leaves a visible gap.
    cover.addRoundedRect(front.adjusted(-stroke, -stroke, stroke, stroke), r, r);
    p.save();
    p.setClipPath(hidden.subtracted(cover));
    p.drawRoundedRect(back, r, r);
    p.restore();
    p.drawRoundedRect(front, r, r);
    const QPointF c = front.center();
    const double arm = front.width() * 0.26;
    p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}

}  // namespace

bool SuggestionCardSymbol::draws(std::string_view name) {
    return name == keyboard || name == swap || name == add;
}

void SuggestionCardSymbol::paint(QPainter& painter, const QRectF& box, std::string_view name,
                                 const QColor& color) {
    if (!draws(name)) {
        return;
    }
    // For a 15-point box the stroke is 1.5.
    const double stroke = box.width() * strokeRatio;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (name == keyboard) {
        keyboardSymbol(painter, box, stroke);
    } else if (name == swap) {
        swapSymbol(painter, box, stroke);
    } else {
        addSymbol(painter, box, stroke);
    }
    painter.restore();
}

}  // namespace vz
