/*
 * Draws a settings card's background in two passes that share one rounded outline: fill covers the
 * whole bounds, and stroke draws the border inside them. Each pass saves and restores the painter,
 * so its antialiasing, pen and brush don't carry over to the caller's drawing.
 */
#include "ui/settings/SettingsCardBackground.hpp"

#include <QPainterPath>

#include "ui/design/QtColors.hpp"

namespace vz {

QPainterPath SettingsCardBackground::shape(const QRectF& bounds) {
    QPainterPath path;
    path.addRoundedRect(bounds, SettingsKit::cardRadius, SettingsKit::cardRadius);
    return path;
}

void SettingsCardBackground::fill(QPainter& painter, const QRectF& bounds,
                                  const SettingsLook& look) {
    const auto card = look.card();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(shape(bounds), QtColors::color(card.fill.rgb, card.fill.opacity));
    painter.restore();
}

void SettingsCardBackground::stroke(QPainter& painter, const QRectF& bounds,
                                    const SettingsLook& look) {
    const auto card = look.card();
    // A pen is centred on its path, so insetting by half its width keeps the whole stroke inside
    // the bounds. With a stroke of 1 on a 200 by 100 card, the line runs along 0.5 to 199.5, and
    // the radius shrinks by 0.5 to stay concentric with the fill.
    const double half = SettingsKit::cardStroke / 2;
    const QRectF inside = bounds.adjusted(half, half, -half, -half);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(
        QPen(QtColors::color(card.stroke.rgb, card.stroke.opacity), SettingsKit::cardStroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inside, SettingsKit::cardRadius - half, SettingsKit::cardRadius - half);
    painter.restore();
}

}  // namespace vz
