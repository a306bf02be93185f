#pragma once

#include <QPainter>
#include <QRectF>

#include "core/design/RGB.hpp"

namespace vz {

// How the welcome window paints its boxes and cards: a rounded rectangle filled with one colour
// and outlined by a 1-point line inside its edge. Kept in one place so that it follows the
// surface painter the panels share.
struct WelcomeSurface {
    WelcomeSurface() = delete;

    static void paint(QPainter& painter, const QRectF& rect, double radius, const RGB& fill,
                      const RGB& line);
};

}  // namespace vz
