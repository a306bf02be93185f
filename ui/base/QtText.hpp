#pragma once

#include <QRectF>
#include <QString>
#include <string>
#include <string_view>

namespace vz {

// The one place where core texts and geometry cross into Qt.
struct QtText {
    static QString toQString(std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    static std::string fromQString(const QString& text) { return text.toUtf8().toStdString(); }
};

// Core geometry has its origin at the bottom left of the main screen with y growing upward; Qt's
// has it at the top left with y growing downward.
struct QtScreenSpace {
    static QRectF toQt(double x, double y, double width, double height, double mainScreenHeight) {
        return QRectF(x, mainScreenHeight - y - height, width, height);
    }
    static QRectF fromQt(const QRectF& rect, double mainScreenHeight) {
        return QRectF(rect.x(), mainScreenHeight - rect.y() - rect.height(), rect.width(),
                      rect.height());
    }
};

}  // namespace vz
