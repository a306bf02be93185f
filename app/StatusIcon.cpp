#include "app/StatusIcon.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vz {

namespace {

// One quarter of the Command sign around the origin: a stroke out along x = a, three quarters of a
// loop around (c, c), and a stroke back along y = a.
QPainterPath commandQuarter(double a, double r) {
    const double c = a + r;
    QPainterPath quarter;
    quarter.moveTo(a, 0);
    quarter.lineTo(a, c);
    // From the loop's left point the long way round, through its outer side, to its top point.
    quarter.arcTo(QRectF(c - r, c - r, 2 * r, 2 * r), -180, 270);
    quarter.lineTo(0, a);
    return quarter;
}

}  // namespace

QImage StatusIcon::image(double pointSize, bool badge, const QColor& color,
                         qreal devicePixelRatio) {
    const int side = static_cast<int>(std::ceil(pointSize * devicePixelRatio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    const double u = pointSize / 18;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The frame.
    const QRectF outer(1.5 * u, 1.5 * u, 15 * u, 15 * u);
    painter.setPen(QPen(color, 1.5 * u));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outer.adjusted(0.75 * u, 0.75 * u, -0.75 * u, -0.75 * u), 3.5 * u,
                            3.5 * u);

    // The band along the bottom, clipped to the frame's outer edge.
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(outer, 4.25 * u, 4.25 * u);
    painter.setClipPath(clip);
    painter.fillRect(QRectF(1.5 * u, 13.5 * u, 15 * u, 3 * u), color);
    painter.restore();

    // The Command sign: four mirrored quarters around (9u, 8u).
    const double r = 1.275 * u;
    const double a = 1.7 * u;
    const QPainterPath quarter = commandQuarter(a, r);
    QPainterPath glyph;
    for (const auto& [sx, sy] : {std::pair{1.0, 1.0}, {-1.0, 1.0}, {-1.0, -1.0}, {1.0, -1.0}}) {
        QTransform place;
        place.translate(9 * u, 8 * u);
        place.scale(sx, sy);
        glyph.addPath(place.map(quarter));
    }
    QPen stroke(color, 1.25 * u);
    stroke.setCapStyle(Qt::RoundCap);
    stroke.setJoinStyle(Qt::RoundJoin);
    painter.setPen(stroke);
    painter.drawPath(glyph);

    if (badge) {
        const QRectF dot(12.5 * u, 0, 5.5 * u, 5.5 * u);
        painter.setPen(Qt::NoPen);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setBrush(Qt::black);
        painter.drawEllipse(dot.adjusted(-1.25 * u, -1.25 * u, 1.25 * u, 1.25 * u));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setBrush(color);
        painter.drawEllipse(dot);
    }
    return image;
}

QIcon StatusIcon::icon(bool badge, const QColor& color) {
    // Trays here do not tint icons, and the panel's colour is not known: a thin halo in the
    // opposite brightness keeps the drawing legible on a panel darker or lighter than expected.
    const QColor halo =
        color.lightnessF() < 0.5 ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 200);
    QIcon icon;
    for (int size : {16, 18, 22, 24, 32, 36, 44, 48, 64}) {
        const QImage shape = image(size, badge, halo);
        QImage framed(size, size, QImage::Format_ARGB32_Premultiplied);
        framed.fill(Qt::transparent);
        QPainter painter(&framed);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx != 0 || dy != 0) {
                    painter.drawImage(QPoint(dx, dy), shape);
                }
            }
        }
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.drawImage(QPoint(0, 0), image(size, badge, Qt::black));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(0, 0), image(size, badge, color));
        painter.end();
        icon.addPixmap(QPixmap::fromImage(framed));
    }
    icon.setIsMask(true);
    return icon;
}

QString StatusIcon::accessibilityDescription(bool badge) {
    return badge ? QStringLiteral("Vuviduzo, update available") : QStringLiteral("Vuviduzo");
}

}  // namespace vz
