/*
 * Paints the remove band: a danger-tinted rounded rectangle, its danger outline and the minus
 * badge centred near the rectangle's top-right corner. The rectangle is pulled in from the
 * widget's top and right by half the badge plus the offsets, which leaves room for the badge to
 * overhang the corner.
 */
#include "ui/editing/RemoveBandMark.hpp"

#include <QPainter>

#include "core/editing/RemoveBand.hpp"
#include "ui/editing/RemoveBadge.hpp"
#include "ui/strip/StripDrawing.hpp"

namespace vz {

RemoveBandMark::RemoveBandMark(QWidget* parent) : StripWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void RemoveBandMark::paintEvent(QPaintEvent*) {
    const StripPalette& palette = stripPalette();
    // The look is built at each paint from the current palette and Reduce Motion, so the mark
    // stores no state of its own.
    const RemoveBandLook look(palette, environment().appearance.reduceMotion);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QSizeF badge = RemoveBadge::badgeSize();
    // Room for the badge where it overhangs the corner.
    const QRectF band = QRectF(rect()).adjusted(0, badge.height() / 2 + RemoveBand::badgeOffsetY,
                                                -(badge.width() / 2 + RemoveBand::badgeOffsetX), 0);
    StripDrawing::fill(painter, band, RemoveBand::cornerRadius,
                       StripDrawing::color(palette.danger, RemoveBand::tintOpacity));
    // The outline is inset by half its width so the pen stays within the tinted fill, and the
    // radius shrinks by the same amount to keep the curves concentric.
    const double inset = RemoveBand::outlineWidth / 2;
    painter.setPen(QPen(StripDrawing::color(palette.danger), RemoveBand::outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(band.adjusted(inset, inset, -inset, -inset),
                            RemoveBand::cornerRadius - inset, RemoveBand::cornerRadius - inset);
    // The badge centre is the band's top-right corner moved by the offsets; horizontally this puts
    // the badge's right edge on the widget's right edge.
    const QPointF corner(band.right() + RemoveBand::badgeOffsetX,
                         band.top() + RemoveBand::badgeOffsetY);
    RemoveBadge::paint(painter,
                       QRectF(corner.x() - badge.width() / 2, corner.y() - badge.height() / 2,
                              badge.width(), badge.height()),
                       look);
}

}  // namespace vz
