#include "ui/base/QtAppIcon.hpp"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>

#include "ui/base/QtText.hpp"

namespace vz {

namespace {

// Without a desktop that names its icon theme (a bare X session), Qt looks only in hicolor.
void chooseTheme() {
    static const bool chosen = [] {
        const QString theme = QIcon::themeName();
        if (theme.isEmpty() || theme == QStringLiteral("hicolor")) {
            QIcon::setThemeName(QString::fromLatin1(QtAppIcon::fallbackTheme));
        }
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
        // The themes live in the data folders' icons folders (a platform without a desktop
        // theme names none of them); apps that install their icon outside any theme put it in a
        // pixmaps folder.
        QStringList themes = QIcon::themeSearchPaths();
        QStringList pixmaps = QIcon::fallbackSearchPaths();
        for (const QString& data :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            if (!themes.contains(data + QStringLiteral("/icons"))) {
                themes << data + QStringLiteral("/icons");
            }
            pixmaps << data + QStringLiteral("/pixmaps");
        }
        QIcon::setThemeSearchPaths(themes);
        QIcon::setFallbackSearchPaths(pixmaps);
        return true;
    }();
    (void)chosen;
}

QIcon named(const QString& name) {
    static QHash<QString, QIcon> known;
    if (const auto found = known.constFind(name); found != known.constEnd()) {
        return *found;
    }
    QIcon icon;
    if (QDir::isAbsolutePath(name)) {
        if (QFileInfo(name).isFile()) {
            icon = QIcon(name);
        }
    } else {
        chooseTheme();
        icon = QIcon::fromTheme(name);
    }
    if (icon.availableSizes().isEmpty() && icon.pixmap(QSize(32, 32)).isNull()) {
        icon = QIcon();
    }
    known.insert(name, icon);
    return icon;
}

}  // namespace

QIcon QtAppIcon::icon(const std::optional<AppIcon>& icon) {
    if (!icon) {
        return {};
    }
    if (!icon->name.empty()) {
        return named(QtText::toQString(icon->name));
    }
    if (!icon->hasPixels()) {
        return {};
    }
    QImage image(icon->width, icon->height, QImage::Format_ARGB32);
    for (int y = 0; y < icon->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < icon->width; ++x) {
            line[x] =
                icon->argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(icon->width) +
                           static_cast<std::size_t>(x)];
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace vz
