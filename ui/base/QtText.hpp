#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vz {

// The one place where core texts cross into Qt.
struct QtText {
    static QString toQString(std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    static std::string fromQString(const QString& text) { return text.toUtf8().toStdString(); }
};

}  // namespace vz
