#pragma once

#include <QPainter>
#include <QRectF>
#include <string>

#include "core/design/StripButtonState.hpp"
#include "core/design/StripPalette.hpp"

namespace vz {

// The face of a square icon chip at the trailing end of the strip (the search button, the live
// controls' chips): one symbol in the label colour on a rounded face of the state's fill with the
// palette's button border. A chip is never disabled.
struct StripChipFace {
    StripChipFace() = delete;

    static constexpr double defaultWidth = 32;
    static constexpr double symbolSide = 16;

    // Pressed wins over hovered.
    static StripButtonState state(bool isPressed, bool hovering);
    // How far the hit shape reaches beyond the face on a touch display (0 to 3 points).
    static double hitOutset(double width, double touchSide);
    static void paint(QPainter& painter, const QRectF& frame, const std::string& systemImage,
                      const QColor& fill, const StripPalette& palette);
};

// The divider between groups of the strip: a one-point line of the chrome border, 36 tall,
// drawn by the view that holds the groups (it is no element of its own).
struct StripDivider {
    StripDivider() = delete;

    static constexpr double width = 1;
    static constexpr double height = 36;

    // Draws the divider with its leading edge at `x`, centred on `midY`.
    static void paint(QPainter& painter, double x, double midY, const StripPalette& palette);
};

}  // namespace vz
