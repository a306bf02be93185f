#pragma once

// Pictures of views for the tests and docs/: a view drawn over a backdrop like a desktop, at
// twice the resolution, as a person sees it.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "ui/base/QtAppIcon.hpp"

namespace vz::testing {

// The view drawn over the backdrop, with the apps' icons it asks for drawn in: it is drawn once
// to ask for them, and again once they are ready.
inline QImage pictureOnDesktop(QWidget& view, bool dark, int margin) {
    {
        QImage first(view.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        QPainter asking(&first);
        view.render(&asking, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QtAppIcon::shared().settle();
    const QSize size = view.size();
    const int scale = 2;
    const QSize framed = size + QSize(2 * margin, 2 * margin);
    QImage image(framed * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    QLinearGradient backdrop(0, 0, framed.width(), framed.height());
    backdrop.setColorAt(0, dark ? QColor(0x2B, 0x33, 0x45) : QColor(0xC9, 0xD6, 0xE8));
    backdrop.setColorAt(1, dark ? QColor(0x1A, 0x1F, 0x2B) : QColor(0xE9, 0xE2, 0xD6));
    p.fillRect(QRect(QPoint(0, 0), framed), backdrop);
    view.render(&p, QPoint(margin, margin), QRegion(), QWidget::DrawChildren);
    p.end();
    return image;
}

// Saves the view's picture as `name`.png in $VUVIDUZO_PICTURE_DIR when that is set; answers
// whether nothing failed.
inline bool keepPictureOnDesktop(QWidget& view, bool dark, int margin, const std::string& name) {
    const char* folder = std::getenv("VUVIDUZO_PICTURE_DIR");
    if (folder == nullptr) {
        return true;
    }
    return pictureOnDesktop(view, dark, margin)
        .save(QString::fromUtf8(folder) + "/" + QString::fromStdString(name) + ".png");
}

}  // namespace vz::testing
