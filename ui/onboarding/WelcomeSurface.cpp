/*
 * Fills the whole rounded outline, then strokes a 1-wide line inset by half a pixel, with the
 * radius reduced to match, so the stroke stays inside the edge; save and restore keep the caller's
 * painter state.
 */
#include "ui/onboarding/WelcomeSurface.hpp"

#include <QPainterPath>

#include "ui/design/QtColors.hpp"

namespace vz {

void WelcomeSurface::paint(QPainter& painter, const QRectF& rect, double radius, const RGB& fill,
                           const RGB& line) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outline;
    outline.addRoundedRect(rect, radius, radius);
    painter.fillPath(outline, QtColors::color(fill));
    painter.setPen(QPen(QtColors::color(line), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.restore();
}

}  // namespace vz
