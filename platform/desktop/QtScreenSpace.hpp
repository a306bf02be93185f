#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <vector>

#include "platform/api/Screens.hpp"

namespace vz {

// How the coordinates of Qt and of the X server relate to the home platform's, for one
// arrangement of displays. Qt places windows in logical pixels with the origin at the top-left of
// the whole desktop and y growing downwards; the X server in device pixels, each display keeping
// its top-left corner and scaling from there by its device pixel ratio (as Qt maps them); the home
// platform in points with the origin at the bottom-left corner of the primary display and y
// growing upwards (Screens.hpp), and its window list with the origin at the primary display's
// top-left corner and y growing downwards (WindowList.hpp). A logical pixel is a point.
struct QtScreenSpace {
    struct Display {
        // Logical pixels.
        QRect geometry;
        double devicePixelRatio = 1;
    };
    // The first is the primary display.
    std::vector<Display> displays;

    // The displays of the running QGuiApplication, the primary one first. Main thread.
    static QtScreenSpace current();

    ScreenPoint home(const QPointF& logical) const;
    ScreenRect home(const QRectF& logical) const;
    // A logical rectangle in the window list's coordinates.
    ScreenRect windowList(const QRectF& logical) const;

    // A point of the X server's, by the display that holds it (the primary one when none does).
    QPointF fromDevice(const QPoint& device) const;
    // A rectangle of the X server's, scaled by the display that holds its centre.
    QRectF fromDevice(const QRect& device) const;

  private:
    QRect primary() const;
    const Display* holding(const QPoint& device) const;
};

}  // namespace vz
