#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

namespace vz {

// The status item's icon, drawn in code: a rounded frame with a filled band along its bottom and
// the Command sign inside, and, while an update waits, a dot cut into the top right corner.
struct StatusIcon {
    // A square image of `pointSize` points in one colour (black: a mask the desktop may tint), at
    // the given device pixel ratio.
    static QImage image(double pointSize, bool badge, const QColor& color = Qt::black,
                        qreal devicePixelRatio = 1);
    // The image at the sizes trays ask for, in `color`, marked as a mask.
    static QIcon icon(bool badge, const QColor& color);
    // "Vuviduzo", or "Vuviduzo, update available" with the badge.
    static QString accessibilityDescription(bool badge);
};

}  // namespace vz
