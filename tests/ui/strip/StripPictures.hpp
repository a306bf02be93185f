#pragma once

// A text measure of 8 points a character, and pictures of strip views for the tests and docs/.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "core/panel/StripMetrics.hpp"
#include "support/DesktopPicture.hpp"

namespace vz::test {

inline double eightPerCharacter(std::string_view text, const StripMetrics::Font&) {
    return 8.0 * static_cast<double>(text.size());
}

// The view drawn over a backdrop like a desktop, at twice the resolution, as a person sees it.
inline QImage picture(QWidget& view, bool dark) {
    return testing::pictureOnDesktop(view, dark, 16);
}

// The view alone on a transparent image of its own size.
inline QImage grabbed(QWidget& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    view.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    return image;
}

// How many distinct colours the image holds (a blank picture has one).
inline int colourCount(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

inline void keepPicture(QWidget& view, bool dark, const std::string& name) {
    testing::keepPictureOnDesktop(view, dark, 16, name);
}

}  // namespace vz::test
