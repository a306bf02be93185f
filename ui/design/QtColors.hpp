#pragma once

#include <QColor>
#include <QPalette>

#include "core/design/Glass.hpp"
#include "core/design/RGB.hpp"
#include "core/design/StripPalette.hpp"

namespace vz {

// Design colours as Qt colours (sRGB, opacity applied where drawn).
struct QtColors {
    static QColor color(const RGB& rgb, double opacity = 1);
    // A glass surface's paint; the separator colour comes from the widget's palette.
    static QColor color(const DesignTokens::Glass::Paint& paint, const QPalette& palette);
    // A text field drawn on a strip-coloured surface: no background of its own, the palette's
    // label and secondary colours for its text and placeholder, its selection for selected text.
    static QPalette fieldPalette(QPalette palette, const StripPalette& colors);
};

}  // namespace vz
