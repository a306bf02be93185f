#pragma once

#include <QPainter>
#include <QRectF>

#include "ui/settings/SettingsLook.hpp"

namespace vz {

// The background of a settings card, for a view with a layout of its own: a rounded rectangle
// (radius 10) filled with the card's fill, its border stroked inside its edge, 1 wide, in the
// card's stroke. `fill` goes under the view's content, `stroke` over it.
struct SettingsCardBackground {
    static void fill(QPainter& painter, const QRectF& bounds, const SettingsLook& look);
    static void stroke(QPainter& painter, const QRectF& bounds, const SettingsLook& look);
    // The card's outline, for clipping what is drawn inside it.
    static QPainterPath shape(const QRectF& bounds);
};

}  // namespace vz
