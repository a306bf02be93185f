#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"

namespace vz {

// The one conversion between the home platform's screen coordinates (points, origin at the
// bottom-left corner of the main display, y growing upwards) and Qt's global ones (logical
// pixels, origin at the top-left corner of the whole desktop, y growing downwards). A point is a
// logical pixel; the two differ by where Qt puts the main display's top-left corner and by the
// main display's height, which need not be Qt's (0, 0) when displays sit left of or above it.
struct HomeScreenSpace {
    // Qt's top-left corner of the main display.
    QPointF mainTopLeft;
    // The main display's height.
    double mainHeight = 0;

    // Qt's primary screen as the main display; an empty space without one.
    static HomeScreenSpace ofPrimaryScreen();

    QPointF toQt(const Point& point) const {
        return {mainTopLeft.x() + point.x, mainTopLeft.y() + mainHeight - point.y};
    }
    QRectF toQt(const Rect& rect) const {
        return {mainTopLeft.x() + rect.x, mainTopLeft.y() + mainHeight - rect.maxY(), rect.width,
                rect.height};
    }
    // A window's frame: the rectangle on whole pixels, each edge and size rounded.
    QRect toQtPixels(const Rect& rect) const;
    // A point on whole pixels.
    QPoint toQtPixel(const Point& point) const;

    Point fromQt(const QPointF& point) const {
        return {point.x() - mainTopLeft.x(), mainHeight - (point.y() - mainTopLeft.y())};
    }
    Rect fromQt(const QRectF& rect) const {
        return {rect.x() - mainTopLeft.x(), mainHeight - (rect.bottom() - mainTopLeft.y()),
                rect.width(), rect.height()};
    }
};

}  // namespace vz
