#include "ui/base/QtAppIcon.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/api/OutsideFile.hpp"
#include "ui/base/IconThemeLookup.hpp"
#include "ui/base/QtText.hpp"

namespace vz {

bool QtAppIcon::qtMayReadThemesIn(const QString& folder) {
    const QDir themes(folder);
    for (const QString& theme : themes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const char* file : {"index.theme", "icon-theme.cache"}) {
            const QFileInfo info(themes.filePath(theme + QLatin1Char('/') + QLatin1String(file)));
            if (info.exists() &&
                (!info.isFile() ||
                 (QLatin1String(file) == QLatin1String("index.theme") &&
                  info.size() > static_cast<qint64>(IconThemeLookup::largestIndex)))) {
                return false;
            }
        }
    }
    return true;
}

namespace {

// Without a desktop that names its icon theme (a bare X session), Qt looks only in hicolor. The
// themes live in the data folders' icons folders (a platform without a desktop theme names none
// of them); apps that install their icon outside any theme put it in a pixmaps folder. Qt's own
// loader is kept from a folder of themes it could not read safely; the icon thread reads them
// all, as outside files.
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
            const bool onDisk = !folder.startsWith(QLatin1Char(':'));
            if (onDisk && !chosen.themeFolders.contains(folder)) {
                chosen.themeFolders << folder;
            }
            if (!onDisk || QtAppIcon::qtMayReadThemesIn(folder)) {
                forQt << folder;
            }
        }
        for (const QString& folder : pixmaps) {
            if (!folder.startsWith(QLatin1Char(':')) && !chosen.pixmapFolders.contains(folder)) {
                chosen.pixmapFolders << folder;
            }
        }
        QIcon::setThemeSearchPaths(forQt);
        QIcon::setFallbackSearchPaths(pixmaps);
        return chosen;
    }();
    return chosen;
}

// The picture `data` holds (`suffix` the kind its file's name says) fitted into `pixels` square;
// null when it is no picture, or one of pixels over `largestSide` a side.
QImage decode(QByteArray data, const QString& suffix, int pixels) {
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, suffix == QStringLiteral("svgz")  ? QByteArray("svgz")
                                 : suffix == QStringLiteral("svg") ? QByteArray("svg")
                                                                   : QByteArray());
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const bool shapes = format == "svg" || format == "svgz";
    const QSize natural = reader.size();
    if (!shapes && (!natural.isValid() || natural.width() > QtAppIcon::largestSide ||
                    natural.height() > QtAppIcon::largestSide)) {
        return {};
    }
    const QSize fitted = natural.isValid() && !natural.isEmpty()
                             ? natural.scaled(pixels, pixels, Qt::KeepAspectRatio)
                             : QSize(pixels, pixels);
    reader.setScaledSize(fitted.expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    if (image.width() > pixels || image.height() > pixels) {
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture of the file at `path` fitted into `pixels` square; null when it cannot be read,
// is refused or is no picture.
QImage draw(const QString& path, int pixels) {
    const auto bytes =
        OutsideFile::read(QFile::encodeName(path).toStdString(), QtAppIcon::largestFile);
    if (!bytes) {
        return {};
    }
    return decode(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())),
                  QFileInfo(path).suffix().toLower(), pixels);
}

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
// and hands each back to the main thread.
struct QtAppIcon::Worker {
    struct Job {
        QString key;
        QString name;
        int pixels = 0;
    };

    explicit Worker(QtAppIcon* owner) : owner(owner), lookup(places()) {
        thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();
    }

    void add(Job job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_all();
    }

    void waitUntilIdle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return jobs.empty() && !busy; });
    }

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                busy = false;
                idle.notify_all();
                wake.wait(lock, [this] { return stop || !jobs.empty(); });
                if (stop) {
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
                busy = true;
            }
            const QString file =
                QDir::isAbsolutePath(job.name) ? job.name : lookup.find(job.name, job.pixels);
            const QImage image = file.isEmpty() ? QImage() : draw(file, job.pixels);
            QMetaObject::invokeMethod(
                owner, [owner = owner, key = job.key, image] { owner->finish(key, image); },
                Qt::QueuedConnection);
        }
    }

    QtAppIcon* owner;
    IconThemeLookup lookup;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    bool busy = false;
    bool stop = false;
    std::thread thread;
};

QtAppIcon::QtAppIcon() : QObject(QCoreApplication::instance()), pictures_(keptBytes) {
    worker_ = std::make_unique<Worker>(this);
    // The icon thread ends (after the picture it draws) while the application still stands.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { worker_.reset(); });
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

QtAppIcon::Picture QtAppIcon::picture(const std::optional<AppIcon>& icon, int pixels) {
    if (!icon || pixels <= 0) {
        return {};
    }
    if (icon->name.empty()) {
        return icon->hasPixels() ? Picture{.image = windowPicture(*icon, pixels)} : Picture{};
    }
    const QString name = QtText::toQString(icon->name);
    const QString key = name + QLatin1Char('|') + QString::number(pixels);
    if (const QImage* found = pictures_.object(key)) {
        return {.image = *found};
    }
    if (!worker_) {
        return {};
    }
    if (!pending_.contains(key)) {
        pending_.insert(key);
        worker_->add({.key = key, .name = name, .pixels = pixels});
    }
    return {.pending = true};
}

void QtAppIcon::settle() {
    if (!worker_) {
        return;
    }
    worker_->waitUntilIdle();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void QtAppIcon::finish(const QString& key, const QImage& image) {
    pending_.remove(key);
    pictures_.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    Q_EMIT drawn();
}

}  // namespace vz
