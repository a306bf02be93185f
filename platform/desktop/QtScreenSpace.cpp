/*
 * Converts between Qt's logical pixels, the X server's device pixels and the home platform's two
 * coordinate systems for one arrangement of displays. Every conversion is measured against the
 * first display, taken as the primary one; device points are mapped through whichever display
 * holds them.
 */
#include "platform/desktop/QtScreenSpace.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vz {

namespace {

// A display's rectangle in device pixels.
QRect deviceGeometry(const QtScreenSpace::Display& display) {
    // A ratio of zero or below is treated as 1. The corner stays put and only the size grows:
    // logical (1920,0,1280x800) at ratio 2 gives device (1920,0,2560x1600).
    const double ratio = display.devicePixelRatio > 0 ? display.devicePixelRatio : 1;
    return {display.geometry.topLeft(),
            QSize(static_cast<int>(std::lround(display.geometry.width() * ratio)),
                  static_cast<int>(std::lround(display.geometry.height() * ratio)))};
}

QPointF scaled(const QtScreenSpace::Display& display, const QPointF& device) {
    const double ratio = display.devicePixelRatio > 0 ? display.devicePixelRatio : 1;
    const QPointF origin = display.geometry.topLeft();
    // Device (2560,400) on that display gives 1920 + (2560 − 1920) / 2 = 2240 and 0 + 400 / 2 =
    // 200.
    return origin + (device - origin) / ratio;
}

}  // namespace

QtScreenSpace QtScreenSpace::current() {
    QtScreenSpace space;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) {
        space.displays.push_back({primary->geometry(), primary->devicePixelRatio()});
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            space.displays.push_back({screen->geometry(), screen->devicePixelRatio()});
        }
    }
    return space;
}

QRect QtScreenSpace::primary() const {
    return displays.empty() ? QRect() : displays.front().geometry;
}

ScreenPoint QtScreenSpace::home(const QPointF& logical) const {
    const QRect main = primary();
    // The y axis is flipped about the primary display's bottom edge: with a primary of
    // (0,0,1920x1080), logical (100,50) gives (100,1030).
    return {logical.x() - main.x(), main.y() + main.height() - logical.y()};
}

ScreenRect QtScreenSpace::home(const QRectF& logical) const {
    const QRect main = primary();
    // The rectangle's bottom edge becomes its home origin, because home y grows upwards.
    return {logical.x() - main.x(), main.y() + main.height() - (logical.y() + logical.height()),
            logical.width(), logical.height()};
}

ScreenRect QtScreenSpace::windowList(const QRectF& logical) const {
    const QRect main = primary();
    return {logical.x() - main.x(), logical.y() - main.y(), logical.width(), logical.height()};
}

const QtScreenSpace::Display* QtScreenSpace::holding(const QPoint& device) const {
    for (const Display& display : displays) {
        if (deviceGeometry(display).contains(device)) {
            return &display;
        }
    }
    // A point outside every display is scaled by the primary display; with no displays there is
    // nothing to scale by.
    return displays.empty() ? nullptr : &displays.front();
}

QPointF QtScreenSpace::fromDevice(const QPoint& device) const {
    const Display* display = holding(device);
    return display ? scaled(*display, device) : QPointF(device);
}

QRectF QtScreenSpace::fromDevice(const QRect& device) const {
    const Display* display = holding(device.center());
    if (!display) {
        return QRectF(device);
    }
    const double ratio = display->devicePixelRatio > 0 ? display->devicePixelRatio : 1;
    // Only the corner is moved relative to the display; the size is simply divided by its ratio.
    return {scaled(*display, device.topLeft()), QSizeF(device.size()) / ratio};
}

}  // namespace vz
