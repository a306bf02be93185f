/*
 * Draws the remove badge, a filled disc with a rounded minus bar across its middle, at a size
 * derived from the badge's type token. The static paint serves the widget's paintEvent, the pixmap
 * made by picture, and any caller that draws a badge into its own painter. The widget ignores the
 * pointer and focus and repaints only when its look actually changes.
 */
#include "ui/editing/RemoveBadge.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/strip/StripDrawing.hpp"

namespace vz {

RemoveBadge::RemoveBadge(const RemoveBandLook& look, QWidget* parent)
    : QWidget(parent), look_(look) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

void RemoveBadge::setLook(const RemoveBandLook& look) {
    // Written with ! and == so that only equality is needed; setting the same look again causes no
    // repaint.
    if (!(look == look_)) {
        look_ = look;
        update();
    }
}

QSizeF RemoveBadge::badgeSize() {
    // The symbol's disc is a little taller than the type size it is set in.
    const double side = std::ceil(RemoveBand::badgeType.size * 1.15);
    return QSizeF(side, side);
}

void RemoveBadge::paint(QPainter& painter, const QRectF& rect, const RemoveBandLook& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(StripDrawing::color(look.badgeDisc));
    painter.drawEllipse(rect);
    const double side = std::min(rect.width(), rect.height());
    const double barWidth = side * 0.5;
    // The bar is half the disc wide and 14% of it tall, never under 1.5 points; a 23-point disc
    // gives an 11.5 by 3.22 bar with fully rounded ends.
    const double barHeight = std::max(1.5, side * 0.14);
    const QPointF c = rect.center();
    painter.setBrush(StripDrawing::color(look.badgeGlyph));
    painter.drawRoundedRect(
        QRectF(c.x() - barWidth / 2, c.y() - barHeight / 2, barWidth, barHeight), barHeight / 2,
        barHeight / 2);
    painter.restore();
}

QPixmap RemoveBadge::picture(const RemoveBandLook& look, double scale) {
    const QSizeF size = badgeSize();
    // The pixel size is the point size times the scale, rounded up: 23 points at 2x gives 46
    // pixels.
    QPixmap pixmap(static_cast<int>(std::ceil(size.width() * scale)),
                   static_cast<int>(std::ceil(size.height() * scale)));
    // A scale of zero or below makes an empty pixmap, which is returned unpainted.
    if (pixmap.isNull()) {
        return pixmap;
    }
    // The device pixel ratio lets the painter work in points, so the same paint call fills the
    // whole pixmap.
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(QPointF(0, 0), size), look);
    return pixmap;
}

QSize RemoveBadge::sizeHint() const {
    return badgeSize().toSize();
}

void RemoveBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSizeF size = badgeSize();
    // The badge keeps its own size and is centred in whatever size the widget gets.
    paint(painter,
          QRectF((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                 size.height()),
          look_);
}

}  // namespace vz
