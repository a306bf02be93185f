#pragma once

#include <QColor>
#include <QPalette>

#include "core/design/Glass.hpp"
#include "core/design/RGB.hpp"

namespace vz {

// Design colours as Qt colours (sRGB, opacity applied where drawn).
struct QtColors {
    static QColor color(const RGB& rgb, double opacity = 1);
    // A glass surface's paint; the separator colour comes from the widget's palette.
    static QColor color(const DesignTokens::Glass::Paint& paint, const QPalette& palette);
};

}  // namespace vz
