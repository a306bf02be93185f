/*
 * Draws the floating removal hint as a capsule: the hint phrase in the hint type on the look's
 * fill colour. Its size is fixed at construction from the text metrics plus padding, and setLook
 * only stores the look and repaints.
 */
#include "ui/editing/RemoveHintPill.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui/strip/StripDrawing.hpp"
#include "ui/strip/StripText.hpp"

namespace vz {

RemoveHintPill::RemoveHintPill(const RemoveBandLook& look, QWidget* parent)
    : StripWidget(parent), look_(look) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The size is fixed once here, from the font and text as they measure at construction.
    setFixedSize(sizeHint());
}

void RemoveHintPill::setLook(const RemoveBandLook& look) {
    look_ = look;
    update();
}

QSize RemoveHintPill::sizeHint() const {
    const QFontMetricsF metrics(StripText::font(RemoveBand::hintType));
    const double width = std::ceil(metrics.horizontalAdvance(QString::fromUtf8(RemoveBand::hint))) +
                         2 * RemoveBand::hintPaddingX;
    const double height = std::ceil(metrics.height()) + 2 * RemoveBand::hintPaddingY;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

void RemoveHintPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF bounds(rect());
    // A radius of half the height gives fully semicircular ends.
    const double radius = bounds.height() / 2;
    StripDrawing::fill(painter, bounds, radius, StripDrawing::color(look_.fill));
    painter.setFont(StripText::font(RemoveBand::hintType));
    painter.setPen(StripDrawing::color(look_.onFill));
    painter.drawText(bounds, Qt::AlignCenter, QString::fromUtf8(RemoveBand::hint));
}

}  // namespace vz
