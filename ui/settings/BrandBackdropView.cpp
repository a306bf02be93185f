/*
 * Paints the brand backdrop as a stack of gradient layers that BrandBackdrop::layers computes for
 * the scheme and the area's size. Layers are drawn in the order returned, each over the whole
 * area, so later layers cover earlier ones. The widget keeps only the dark flag and repaints when
 * it changes. The static paint lets other code draw the same backdrop into any rectangle.
 */
#include "ui/settings/BrandBackdropView.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "core/settings/BrandBackdrop.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

BrandBackdropView::BrandBackdropView(bool dark, QWidget* parent) : QWidget(parent), dark_(dark) {}

void BrandBackdropView::setDark(bool dark) {
    // Equal flags skip update(), so repeated setDark calls with the same value schedule no
    // repaint.
    if (dark_ != dark) {
        dark_ = dark;
        update();
    }
}

void BrandBackdropView::paint(QPainter& painter, const QRectF& area, bool dark) {
    // Maps a unit point into the area: (0.5, 1) in a 200×100 area at (10, 20) gives (110, 120).
    const auto at = [&area](const Point& unit) {
        return QPointF(area.left() + unit.x * area.width(), area.top() + unit.y * area.height());
    };
    for (const auto& layer : BrandBackdrop::layers(dark, Size{area.width(), area.height()})) {
        if (layer.kind == BrandBackdrop::Layer::Kind::linear) {
            QLinearGradient gradient(at(layer.start), at(layer.end));
            gradient.setColorAt(0, QtColors::color(layer.color));
            gradient.setColorAt(1, QtColors::color(layer.endColor));
            painter.fillRect(area, gradient);
        } else {
            QRadialGradient gradient(at(layer.start), layer.radius);
            gradient.setColorAt(0, QtColors::color(layer.color, layer.opacity));
            gradient.setColorAt(1, QtColors::color(layer.color, 0));
            painter.fillRect(area, gradient);
        }
    }
}

void BrandBackdropView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(rect()), dark_);
}

}  // namespace vz
