#include "ui/base/QtAppIcon.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QPointer>
#include <QStandardPaths>
#include <algorithm>
#include <mutex>

#include "ui/base/IconThemeLookup.hpp"
#include "ui/base/OutsidePicture.hpp"
#include "ui/base/PicturePlaceholders.hpp"
#include "ui/base/PictureThread.hpp"
#include "ui/base/QtMainLoop.hpp"
#include "ui/base/QtText.hpp"

namespace vz {

namespace {

// Without a desktop that names its icon theme (a bare X session), Qt looks only in hicolor. The
// themes live in the data folders' icons folders (a platform without a desktop theme names none
// of them); apps that install their icon outside any theme put it in a pixmaps folder. Qt's own
// loader is left only the program's own resources: the icon thread reads the themes, as outside
// files.
const IconThemeLookup::Places& places() {
    static const IconThemeLookup::Places chosen = [] {
        const QString theme = QIcon::themeName();
        if (theme.isEmpty() || theme == QStringLiteral("hicolor")) {
            QIcon::setThemeName(QString::fromLatin1(QtAppIcon::fallbackTheme));
        }
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
        QStringList themes = QIcon::themeSearchPaths();
        QStringList pixmaps = QIcon::fallbackSearchPaths();
        for (const QString& data :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            if (!themes.contains(data + QStringLiteral("/icons"))) {
                themes << data + QStringLiteral("/icons");
            }
            pixmaps << data + QStringLiteral("/pixmaps");
        }
        IconThemeLookup::Places chosen{.theme = QIcon::themeName()};
        QStringList forQt;
        for (const QString& folder : themes) {
            if (folder.startsWith(QLatin1Char(':'))) {
                forQt << folder;
            } else if (!chosen.themeFolders.contains(folder)) {
                chosen.themeFolders << folder;
            }
        }
        for (const QString& folder : pixmaps) {
            if (!folder.startsWith(QLatin1Char(':')) && !chosen.pixmapFolders.contains(folder)) {
                chosen.pixmapFolders << folder;
            }
        }
        QIcon::setThemeSearchPaths(forQt);
        QIcon::setFallbackSearchPaths({});
        return chosen;
    }();
    return chosen;
}

constexpr OutsidePicture::Limits iconLimits{.largestFile = QtAppIcon::largestFile,
                                            .largestUnpacked = QtAppIcon::largestFile,
                                            .largestSide = QtAppIcon::largestSide,
                                            .drawingsOnly = false};

// A window's own picture, fitted into `pixels` square.
QImage windowPicture(const AppIcon& icon, int pixels) {
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < icon.width; ++x) {
            line[x] = icon.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.width) +
                                static_cast<std::size_t>(x)];
        }
    }
    if (image.size() != image.size().scaled(pixels, pixels, Qt::KeepAspectRatio)) {
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// The icon thread: it finds each name's file in the theme and draws it, one picture at a time,
// and hands each back to the main thread. A drawing set aside as slow draws on while the pictures
// after it are looked up and drawn on a new thread; until it ends its name shows as none, and
// once it ends its picture shows.
struct QtAppIcon::Worker {
    explicit Worker(QtAppIcon* owner) : owner(owner), lookup(places()) {}

    void add(const QString& key, const QString& name, int pixels, double now) {
        thread.post(name.toStdString(), [this, key, name, pixels, now](bool draw) {
            QString file;
            if (draw) {
                std::lock_guard lock(lookupMutex);
                file = QDir::isAbsolutePath(name) ? name : lookup.find(name, pixels, now);
            }
            PictureThread::beginDrawing();
            const QImage image =
                file.isEmpty() ? QImage() : OutsidePicture::draw(file, pixels, iconLimits);
            QMetaObject::invokeMethod(
                owner, [owner = owner, key, image, now] { owner->finish(key, image, now); },
                Qt::QueuedConnection);
        });
    }

    QtAppIcon* owner;
    // Used on the icon threads only, one at a time.
    std::mutex lookupMutex;
    IconThemeLookup lookup;
    // Tells when a drawing is slow; it outlives the thread.
    QtMainLoop loop;
    // Last, so that it ends first.
    PictureThread thread{&loop};
};

QtAppIcon::QtAppIcon()
    : QObject(QCoreApplication::instance()), clock_(&SystemClock::shared()), pictures_(keptBytes) {
    worker_ = std::make_unique<Worker>(this);
    // The icon thread takes no more pictures; the program does not wait for the one it draws.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this,
                [this] { worker_->thread.stop(); });
    }
}

QtAppIcon::~QtAppIcon() = default;

QtAppIcon& QtAppIcon::shared() {
    static QPointer<QtAppIcon> made;
    if (!made) {
        made = new QtAppIcon;
    }
    return *made;
}

void QtAppIcon::chooseThemes() {
    places();
}

void QtAppIcon::chooseCursorFolders() {
    // The X cursor library's own list when none is set.
    const QByteArray given = qgetenv("XCURSOR_PATH");
    const QString folders = given.isEmpty() ? QStringLiteral(
                                                  "~/.local/share/icons:~/.icons:/usr/share/icons:"
                                                  "/usr/share/pixmaps:/usr/X11R6/lib/X11/icons")
                                            : QString::fromLocal8Bit(given);
    QStringList own{QDir::homePath()};
    if (const QByteArray data = qgetenv("XDG_DATA_HOME"); !data.isEmpty()) {
        own << QDir::cleanPath(QString::fromLocal8Bit(data));
    }
    QStringList kept;
    for (const QString& folder : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString clean = QDir::cleanPath(folder);
        bool users = !QDir::isAbsolutePath(clean);
        for (const QString& root : own) {
            users = users || (root != QStringLiteral("/") && clean == root) ||
                    (root != QStringLiteral("/") && clean.startsWith(root + QLatin1Char('/')));
        }
        if (!users) {
            kept << clean;
        }
    }
    qputenv("XCURSOR_PATH", kept.join(QLatin1Char(':')).toLocal8Bit());
}

void QtAppIcon::setClock(const Clock& clock) {
    clock_ = &clock;
}

QtAppIcon::Picture QtAppIcon::picture(const std::optional<AppIcon>& icon, int pixels) {
    if (!icon || pixels <= 0) {
        return {};
    }
    if (icon->name.empty()) {
        return icon->hasPixels() ? Picture{.image = windowPicture(*icon, pixels)} : Picture{};
    }
    const QString name = QtText::toQString(icon->name);
    const QString key = name + QLatin1Char('|') + QString::number(pixels);
    const double now = clock_->monotonic();
    if (const Drawn* found = pictures_.object(key)) {
        // One found nowhere is looked for again once the folders are listed again.
        if (!found->image.isNull() || now - found->askedAt <= IconThemeLookup::relistAfter) {
            return {.image = found->image};
        }
    }
    if (!pending_.contains(key)) {
        pending_.insert(key);
        worker_->add(key, name, pixels, now);
    }
    PicturePlaceholders::drawn();
    return {.pending = true};
}

void QtAppIcon::settle() {
    worker_->thread.waitUntilIdle();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void QtAppIcon::finish(const QString& key, const QImage& image, double askedAt) {
    // A drawing set aside as slow, handed over after its name was given none, shows if it drew.
    if (!pending_.remove(key) && image.isNull()) {
        return;
    }
    pictures_.insert(key, new Drawn{.image = image, .askedAt = askedAt},
                     std::max<qsizetype>(1, image.sizeInBytes()));
    Q_EMIT drawn();
    PicturePlaceholders::pictureReady();
}

}  // namespace vz
