/*
 * Builds the home-to-Qt space from Qt's primary screen's geometry, and rounds converted frames and
 * points to whole pixels with std::lround, which sends halves away from zero.
 */
#include "ui/base/HomeScreenSpace.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vz {

namespace {

int whole(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

HomeScreenSpace HomeScreenSpace::ofPrimaryScreen() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) {
        // Without a primary screen the corner and height stay zero, so conversions only flip y.
        return {};
    }
    const QRect frame = primary->geometry();
    return {QPointF(frame.topLeft()), static_cast<double>(frame.height())};
}

QRect HomeScreenSpace::toQtPixels(const Rect& rect) const {
    const QRectF qt = toQt(rect);
    return {whole(qt.x()), whole(qt.y()), whole(qt.width()), whole(qt.height())};
}

QPoint HomeScreenSpace::toQtPixel(const Point& point) const {
    const QPointF qt = toQt(point);
    return {whole(qt.x()), whole(qt.y())};
}

}  // namespace vz
