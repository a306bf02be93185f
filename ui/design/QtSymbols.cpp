/*
 * Draws named symbols in a given colour, either as paths PaintedSymbols paints itself or as files
 * of the breeze icon theme, reached through the name map in `table`. Theme files are looked up
 * once per name and size under the theme's folders and drawn on a background PictureThread by
 * SymbolDrawer. Their uncoloured results are cached in Symbols::drawn, and `drawFile` tints them
 * with SourceIn and caches the coloured images. Until a file's drawing arrives, drawing reports
 * pending and paints nothing; on arrival `finish` signals `drawnNotifier` and repaints every
 * visible widget. `setWaitForDrawing` makes requests block on the thread instead, and
 * `setThemeFolders` replaces the folders and drops every cache.
 */
#include "ui/design/QtSymbols.hpp"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/base/OutsidePicture.hpp"
#include "ui/base/PicturePlaceholders.hpp"
#include "ui/base/PictureThread.hpp"
#include "ui/base/QtMainLoop.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/PaintedSymbols.hpp"

namespace vz {

namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// The folders of the theme searched in order: commands first, then states, places, devices,
// emblems, programs and file types; each in the size asked for, the other size, then the
// theme's symbolic set.
constexpr const char* contexts[] = {"actions", "status", "places",    "devices",
                                    "emblems", "apps",   "mimetypes", "preferences"};

// Drawn images kept for reuse; cleared whole when it grows past this many.
constexpr int cacheLimit = 512;

// Both the file size and its unpacked size are held to `largestFile`, the side to 4096 pixels, and
// only drawings are accepted.
constexpr OutsidePicture::Limits symbolLimits{.largestFile = QtSymbols::largestFile,
                                              .largestUnpacked = QtSymbols::largestFile,
                                              .largestSide = 4096,
                                              .drawingsOnly = true,
                                              .mostDrawn = OutsideDrawing::mostForSymbol};

// Everything kept about the theme's files; main thread.
struct Symbols {
    // The theme's folders, most important first; empty until first asked for.
    QStringList roots;
    // Kept apart from `roots` being empty, so a search that finds no folder is not repeated on
    // every lookup.
    bool rootsChosen = false;
    // Files found (or not), by icon and size, so that drawing asks the file system once.
    QHash<QString, QStringList> files;
    // Drawn files by file and pixels, before they are coloured (null: none).
    QHash<QString, QImage> drawn;
    // File keys whose drawing has been posted and not yet returned; `finish` drops any result
    // whose key is not here.
    QSet<QString> pending;
    // Coloured images by symbol, pixels and colour.
    QHash<QString, QImage> images;
    // When set, `drawFile` blocks on the drawing thread instead of returning pending.
    bool waitForDrawing = false;
};

Symbols& symbols() {
    // One instance, made on first use and reached only from the main thread.
    static Symbols kept;
    return kept;
}

const QStringList& themeRoots() {
    Symbols& kept = symbols();
    if (!kept.rootsChosen) {
        // Found in every generic data folder, the user's first, as `lookUp` expects.
        kept.roots = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                               QStringLiteral("icons/breeze"),
                                               QStandardPaths::LocateDirectory);
        kept.rootsChosen = true;
    }
    return kept.roots;
}

// The files that show `icon`: in the first of the theme's folders (in order of size and kind)
// that holds it as a regular file, that file in each data folder that has it, the user's first.
// A pipe, a folder or a broken link there is passed over; a file refused as it is drawn leaves
// the next one.
QStringList lookUp(const QString& icon, bool small) {
    // Sizes are tried in order, and each size's contexts in their order: a small request tries 16,
    // then 22, then symbolic.
    const QString name = icon + QStringLiteral(".svg");
    const QString sizes[] = {small ? QStringLiteral("16") : QStringLiteral("22"),
                             small ? QStringLiteral("22") : QStringLiteral("16"),
                             QStringLiteral("symbolic")};
    for (const QString& size : sizes) {
        for (const char* context : contexts) {
            QStringList found;
            for (const QString& root : themeRoots()) {
                const QString path = root + QLatin1Char('/') + QLatin1String(context) +
                                     QLatin1Char('/') + size + QLatin1Char('/') + name;
                // Every root is checked for the same size and context, so later roots' copies
                // stand ready if the first refuses to draw.
                if (QFileInfo(path).isFile()) {
                    found << path;
                }
            }
            // The first size and context with any hit wins; later contexts or sizes are not
            // searched.
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    // A name found nowhere gives an empty list, which `findFiles` caches too, so a missing icon is
    // not searched for again.
    return {};
}

// The files of an icon and size, looked up once.
const QStringList& findFiles(const QString& icon, bool small) {
    auto& found = symbols().files;
    // The key records which size was tried first, since the small and large orders can find
    // different files.
    const QString key = icon + (small ? QStringLiteral("|16") : QStringLiteral("|22"));
    auto it = found.constFind(key);
    if (it == found.constEnd()) {
        // Cached until `setThemeFolders`, including empty results.
        it = found.insert(key, lookUp(icon, small));
    }
    // The reference points into the cache; a later insert or `setThemeFolders` can move or drop
    // it, so callers use it before asking again.
    return *it;
}

QString findFile(const QString& icon, bool small) {
    const QStringList& files = findFiles(icon, small);
    return files.isEmpty() ? QString() : files.first();
}

// The thread that draws the theme's files, ending with the application.
class SymbolDrawer final : public QObject {
  public:
    // Parented to the application, so it is deleted with it; the QPointer then reads null, and a
    // later call makes a fresh drawer.
    static SymbolDrawer& shared() {
        static QPointer<SymbolDrawer> made;
        if (!made) {
            made = new SymbolDrawer;
        }
        return *made;
    }

    // Posted under the first file's path. The files are tried in order and the first image that is
    // not null is kept; if all fail, a null image comes back and is cached as "draws nothing".
    void draw(const QString& key, const QStringList& files, int pixels) {
        // A file set aside as slow is drawn no more: the next data folder's is drawn instead.
        thread_.post(files.first().toStdString(), [this, key, files, pixels](bool draw) {
            PictureThread::beginDrawing();
            QImage image;
            for (const QString& file : draw ? files : files.mid(1)) {
                image = OutsidePicture::draw(file, pixels, symbolLimits);
                if (!image.isNull()) {
                    break;
                }
            }
            // The result goes back to the main thread through a queued call, since Symbols is only
            // touched there.
            QMetaObject::invokeMethod(
                this, [this, key, image] { finish(key, image); }, Qt::QueuedConnection);
        });
    }

    // Waits until the thread has run everything posted, then delivers the queued `finish` calls at
    // once, so every drawing asked for so far is cached on return.
    void settle() {
        thread_.waitUntilIdle();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }

    QtSymbolsNotifier notifier;

  private:
    SymbolDrawer() : QObject(QCoreApplication::instance()) {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            // The thread is stopped as the application quits, before its objects go away.
            connect(application, &QCoreApplication::aboutToQuit, this, [this] { thread_.stop(); });
        }
    }

    void finish(const QString& key, const QImage& image) {
        Symbols& kept = symbols();
        // `setThemeFolders` cleared the pending set after this drawing was posted, so its result
        // belongs to the old folders.
        if (!kept.pending.remove(key)) {
            // Asked for before the folders changed.
            return;
        }
        // The whole cache is dropped at 512 entries rather than one entry at a time.
        if (kept.drawn.size() >= cacheLimit) {
            kept.drawn.clear();
        }
        // A null image is stored too, recording that this file draws nothing at this size.
        kept.drawn.insert(key, image);
        // While `drawFile` waits in `settle`, nothing is signalled or repainted: the waiting
        // caller reads the result itself.
        if (waitingFor_ > 0) {
            return;
        }
        Q_EMIT notifier.drawn();
        PicturePlaceholders::pictureReady();
        // Every symbol's box that showed its placeholder is drawn again.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) {
                continue;
            }
            window->update();
            // Views that paint into a viewport of their own are drawn again too.
            for (QWidget* child : window->findChildren<QWidget*>()) {
                if (child->isVisible()) {
                    child->update();
                }
            }
        }
    }

  public:
    // Counts the `drawFile` calls now waiting in `settle`; above zero it silences `finish`'s
    // notices.
    int waitingFor_ = 0;

  private:
    // Tells when a drawing is slow; it outlives the thread.
    QtMainLoop loop_;
    // Last, so that it ends first.
    PictureThread thread_{&loop_};
};

// A null image with `pending` false means nothing can be drawn; with `pending` set, the caller
// should draw again after the drawn notice.
struct Drawing {
    QImage image;
    bool pending = false;
};

// The theme's file (the first of `files` that draws) drawn into a square of about `side` logical
// pixels, in `color`.
Drawing drawFile(const QStringList& files, double side, const QColor& color, qreal devicePixelRatio,
                 const QString& name) {
    // The side in device pixels, rounded and at least 1.
    const double wanted = side * devicePixelRatio;
    int pixels = std::max(1, static_cast<int>(std::lround(wanted)));
    // The theme's icons are drawn on a 16- or 22-pixel grid: near a whole multiple of it, they
    // are drawn at that multiple, so that their one-pixel lines stay sharp.
    const double grid = files.first().contains(QStringLiteral("/22/")) ? 22 : 16;
    // A side within 20% of a whole grid multiple snaps to it. With files from a 22 folder, side 20
    // at ratio 2 gives wanted 40, k = round(1.82) = 2, and 44 is within 8 of 40, so 44 pixels are
    // drawn. Any file not in a /22/ folder, symbolic ones included, uses the 16 grid.
    if (const double k = std::round(wanted / grid);
        k >= 1 && std::abs(k * grid - wanted) <= 0.2 * wanted) {
        pixels = static_cast<int>(k * grid);
    }
    Symbols& kept = symbols();
    // The colour is part of the key, so each colour is tinted and kept apart.
    const QString key = name + QLatin1Char('|') + QString::number(pixels) + QLatin1Char('|') +
                        QString::number(color.rgba(), 16);
    if (const auto found = kept.images.constFind(key); found != kept.images.constEnd()) {
        return {.image = *found};
    }
    // The uncoloured drawing is shared by every name and colour that uses the same first file at
    // the same pixel size.
    const QString fileKey = files.first() + QLatin1Char('|') + QString::number(pixels);
    auto drawn = kept.drawn.constFind(fileKey);
    if (drawn == kept.drawn.constEnd()) {
        SymbolDrawer& drawer = SymbolDrawer::shared();
        // Only one drawing per file and size is in flight at a time; later requests just wait for
        // it.
        if (!kept.pending.contains(fileKey)) {
            kept.pending.insert(fileKey);
            drawer.draw(fileKey, files, pixels);
        }
        if (!kept.waitForDrawing) {
            PicturePlaceholders::drawn();
            return {.image = {}, .pending = true};
        }
        // The counter keeps `finish` from signalling and repainting while this call waits for the
        // result itself.
        ++drawer.waitingFor_;
        drawer.settle();
        --drawer.waitingFor_;
        drawn = kept.drawn.constFind(fileKey);
        // No result after waiting (dropped in `finish` when its key had left the pending set)
        // means nothing is drawn, not pending.
        if (drawn == kept.drawn.constEnd()) {
            return {};
        }
    }
    // A file that drew nothing gives an empty result, not pending, so `paint` can turn to its
    // fallback.
    if (drawn->isNull()) {
        return {};
    }
    // Painting detaches this copy, so the cached drawing stays uncoloured for other colours.
    QImage image = *drawn;
    // Every drawn pixel takes the colour; its coverage stays.
    {
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), color);
    }
    // The ratio makes the image report its logical size to painters.
    image.setDevicePixelRatio(devicePixelRatio);
    if (kept.images.size() >= cacheLimit) {
        kept.images.clear();
    }
    kept.images.insert(key, image);
    return {.image = image};
}

// Painted symbols come first, then the table's theme name, then its files. An unknown symbol, or
// one with no file, gives an empty result.
Drawing drawSymbol(std::string_view symbol, const QSizeF& size, const QColor& color,
                   qreal devicePixelRatio) {
    const double side = std::min(size.width(), size.height());
    // Written as negations so that NaN sizes and ratios are rejected too.
    if (!(side > 0) || !(devicePixelRatio > 0)) {
        return {};
    }
    if (PaintedSymbols::has(symbol)) {
        // Painted symbols are drawn at the exact device size, with no grid snapping and no
        // caching.
        const int pixels = std::max(1, static_cast<int>(std::lround(side * devicePixelRatio)));
        QImage drawn(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            PaintedSymbols::paint(p, symbol, QRectF(0, 0, pixels, pixels), color);
        }
        drawn.setDevicePixelRatio(devicePixelRatio);
        return {.image = drawn};
    }
    const auto icon = QtSymbols::iconName(symbol);
    if (!icon) {
        return {};
    }
    // A side under 19 logical pixels tries the 16 folder first: 18 tries 16, 20 tries 22.
    const QStringList& files = findFiles(QtText::toQString(*icon), side < 19);
    if (files.isEmpty()) {
        return {};
    }
    // Cached under the symbol's name. `themeImage` prefixes its keys with '/', keeping a theme
    // icon and a symbol of the same text apart in the image cache.
    return drawFile(files, side, color, devicePixelRatio, QtText::toQString(symbol));
}

// A symbol as an icon: drawn each time it is shown, in its colour (dimmed when disabled).
class SymbolIconEngine final : public QIconEngine {
  public:
    SymbolIconEngine(std::string symbol, QColor color)
        : symbol_(std::move(symbol)), color_(color) {}

    // Disabled halves the colour's alpha. No fallback symbol is used, so an icon whose symbol
    // cannot be drawn stays blank.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QColor color = color_;
        if (mode == QIcon::Disabled) {
            color.setAlphaF(color.alphaF() * 0.5f);
        }
        QtSymbols::paint(*painter, symbol_, QRectF(rect), color, false);
    }
    // Starts transparent, so a pending or missing drawing gives an empty pixmap.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new SymbolIconEngine(symbol_, color_); }
    QString key() const override { return QStringLiteral("vuviduzo-symbol"); }

  private:
    std::string symbol_;
    QColor color_;
};

}  // namespace

// Kept sorted by symbol name in plain character order, which `iconName`'s binary search needs; a
// new entry out of order would not be found. Several symbols may share one theme name.
const std::vector<Entry>& QtSymbols::table() {
    static const std::vector<Entry> entries = {
        {"1.square", "zoom-original"},
        {"7.square", "format-list-ordered"},
        {"accessibility", "preferences-desktop-accessibility"},
        {"airplane", "network-flightmode-on"},
        {"ant", "tools-report-bug"},
        {"app.dashed", "select-rectangular"},
        {"applescript", "code-context"},
        {"archivebox", "archive-insert"},
        {"archivebox.fill", "archive-insert"},
        {"arrow.clockwise", "view-refresh"},
        {"arrow.down", "arrow-down"},
        {"arrow.down.circle", "download"},
        {"arrow.down.to.line", "go-bottom"},
        {"arrow.left", "arrow-left"},
        {"arrow.left.and.right", "resizecol"},
        {"arrow.left.arrow.right", "document-swap"},
        {"arrow.left.arrow.right.square", "document-swap"},
        {"arrow.left.square", "go-previous"},
        {"arrow.right", "arrow-right"},
        {"arrow.right.circle", "go-next"},
        {"arrow.right.square", "go-next"},
        {"arrow.triangle.2.circlepath", "view-refresh"},
        {"arrow.triangle.branch", "vcs-branch"},
        {"arrow.up", "arrow-up"},
        {"arrow.up.arrow.down", "view-sort"},
        {"arrow.up.forward.app", "window-new"},
        {"arrow.up.forward.square", "document-open"},
        {"arrow.up.left.and.arrow.down.right", "view-fullscreen"},
        {"arrow.up.to.line", "go-top"},
        {"arrow.uturn.backward", "edit-undo"},
        {"arrow.uturn.forward", "edit-redo"},
        {"arrowshape.turn.up.right", "mail-forward"},
        {"bag", "amarok_cart_view"},
        {"battery.100", "battery-100"},
        {"bell", "preferences-desktop-notification-bell"},
        {"bell.fill", "notifications"},
        {"bold", "format-text-bold"},
        {"bolt.fill", "run-build"},
        {"book", "bookmarks"},
        {"book.closed", "bookmarks"},
        {"bookmark", "bookmark-new"},
        {"bookmark.fill", "bookmarks"},
        {"briefcase", "folder-documents"},
        {"brush", "draw-brush"},
        {"bubble.left", "dialog-messages"},
        {"bubble.left.and.bubble.right", "dialog-messages"},
        {"bubble.right", "dialog-messages"},
        {"building.2", "go-home"},
        {"calendar", "view-calendar"},
        {"calendar.badge.clock", "appointment-new"},
        {"calendar.circle", "view-calendar-day"},
        {"camera", "camera-photo"},
        {"camera.fill", "camera-photo"},
        {"cart", "amarok_cart_view"},
        {"character.book.closed", "accessories-dictionary-symbolic"},
        {"character.bubble", "languages"},
        {"chart.bar", "office-chart-bar"},
        {"chart.pie", "office-chart-pie"},
        {"checklist", "checkbox"},
        {"checkmark", "dialog-ok"},
        {"checkmark.circle.fill", "dialog-ok-apply"},
        {"checkmark.square", "checkbox"},
        {"chevron.left", "go-previous"},
        {"chevron.left.circle", "go-previous"},
        {"chevron.right", "go-next"},
        {"chevron.right.circle", "go-next"},
        {"chevron.up", "go-up"},
        {"circle", "draw-circle"},
        {"circle.lefthalf.filled", "contrast"},
        {"clipboard", "edit-paste"},
        {"clock", "clock"},
        {"clock.fill", "clock"},
        {"cloud", "folder-cloud"},
        {"cloud.fill", "folder-cloud"},
        {"command", "system-run"},
        {"command.square", "input-keyboard"},
        {"creditcard", "wallet-open"},
        {"crop", "transform-crop"},
        {"cube", "draw-cuboid"},
        {"curlybraces", "code-context"},
        {"cursorarrow.click.2", "input-mouse"},
        {"cursorarrow.motionlines", "input-mouse"},
        {"desktopcomputer", "computer"},
        {"dial.low", "speedometer"},
        {"diamond", "draw-polygon"},
        {"display", "monitor"},
        {"doc", "document-new"},
        {"doc.badge.plus", "document-new"},
        {"doc.fill", "document-new"},
        {"doc.on.clipboard", "edit-paste"},
        {"doc.on.doc", "edit-copy"},
        {"doc.plaintext", "text-plain"},
        {"doc.richtext", "format-text-color"},
        {"doc.text", "text-x-generic"},
        {"doc.zipper", "archive-insert"},
        {"dollarsign.circle", "wallet-open"},
        {"dot.radiowaves.left.and.right", "network-wireless"},
        {"eject", "media-eject"},
        {"ellipsis", "overflow-menu"},
        {"ellipsis.circle", "overflow-menu"},
        {"envelope", "mail-message"},
        {"envelope.badge", "mail-unread"},
        {"envelope.fill", "mail-message"},
        {"eraser", "draw-eraser"},
        {"exclamationmark.triangle", "data-warning"},
        {"eye", "view-visible"},
        {"eye.fill", "view-visible"},
        {"eye.slash", "view-hidden"},
        {"face.smiling", "smiley"},
        {"figure.walk", "user-away"},
        {"filemenu.and.selection", "application-menu"},
        {"film", "video-x-generic"},
        {"flag", "flag"},
        {"flag.fill", "flag"},
        {"flame", "hotspot"},
        {"folder", "folder"},
        {"folder.badge.plus", "folder-new"},
        {"folder.fill", "folder"},
        {"function", "code-function"},
        {"gamecontroller", "input-gamepad"},
        {"gauge", "speedometer"},
        {"gift", "package"},
        {"globe", "globe"},
        {"graduationcap", "help-about"},
        {"hand.raised", "transform-browse"},
        {"hare", "media-seek-forward"},
        {"headphones", "audio-headphones"},
        {"heart", "love"},
        {"heart.fill", "love"},
        {"highlighter", "draw-highlight"},
        {"hourglass", "chronometer"},
        {"house", "go-home"},
        {"house.fill", "go-home"},
        {"icloud", "folder-cloud"},
        {"increase.indent", "format-indent-more"},
        {"info", "help-about"},
        {"info.circle", "help-about"},
        {"info.square", "help-about"},
        {"italic", "format-text-italic"},
        {"keyboard", "input-keyboard"},
        {"keyboard.fill", "input-keyboard"},
        {"laptopcomputer", "computer-laptop"},
        {"leaf", "preferences-desktop-color"},
        {"lightbulb", "games-hint"},
        {"line.3.horizontal.decrease.circle", "view-filter"},
        {"link", "insert-link"},
        {"link.circle", "insert-link"},
        {"list.bullet", "format-list-unordered"},
        {"list.bullet.rectangle", "view-list-details"},
        {"list.number", "format-list-ordered"},
        {"location", "mark-location"},
        {"lock", "object-locked"},
        {"lock.fill", "object-locked"},
        {"lock.open", "object-unlocked"},
        {"lock.shield", "security-high"},
        {"macwindow", "window"},
        {"macwindow.badge.plus", "window-new"},
        {"magnifyingglass.circle", "edit-find"},
        {"map", "map-flat"},
        {"map.fill", "map-flat"},
        {"megaphone", "irc-voice"},
        {"menubar.dock.rectangle", "user-desktop"},
        {"menubar.rectangle", "application-menu"},
        {"message", "mail-message"},
        {"mic", "audio-input-microphone"},
        {"mic.circle", "audio-input-microphone"},
        {"mic.fill", "audio-input-microphone"},
        {"mic.slash", "microphone-sensitivity-muted"},
        {"mic.slash.fill", "microphone-sensitivity-muted"},
        {"minus.circle", "list-remove"},
        {"minus.circle.fill", "list-remove"},
        {"moon", "system-suspend"},
        {"moon.zzz", "system-suspend"},
        {"music.note", "audio-x-generic"},
        {"music.note.list", "view-media-playlist"},
        {"network", "network-connect"},
        {"newspaper", "news-subscribe"},
        {"note", "view-pim-notes"},
        {"note.text", "view-pim-notes"},
        {"number", "format-number-percent"},
        {"paintbrush", "draw-brush"},
        {"paintpalette", "color-management"},
        {"paperclip", "mail-attachment"},
        {"paperplane", "mail-send"},
        {"party.popper", "games-highscores"},
        {"pencil", "document-edit"},
        {"pencil.circle", "document-edit"},
        {"pencil.line", "edit-rename"},
        {"pencil.tip.crop.circle", "draw-freehand"},
        {"person", "user"},
        {"person.2", "system-users"},
        {"person.circle", "user"},
        {"person.crop.rectangle", "user-identity"},
        {"person.fill", "user"},
        {"phone", "call-start"},
        {"phone.down.fill", "call-stop"},
        {"phone.fill", "call-start"},
        {"photo", "image-x-generic"},
        {"photo.fill", "image-x-generic"},
        {"photo.on.rectangle", "view-preview"},
        {"pin.slash", "window-unpin"},
        {"play", "media-playback-start"},
        {"play.rectangle", "media-playback-start"},
        {"play.square.stack", "view-media-playlist"},
        {"plus", "list-add"},
        {"plus.rectangle", "list-add"},
        {"plus.square.on.square", "edit-duplicate"},
        {"plusminus", "format-add-node"},
        {"point.topleft.down.to.point.bottomright.curvepath", "draw-bezier-curves"},
        {"power", "system-shutdown"},
        {"printer", "document-print"},
        {"printer.fill", "document-print"},
        {"puzzlepiece", "plugins"},
        {"qrcode", "view-barcode-qr"},
        {"questionmark.circle", "help-contextual"},
        {"quote.bubble", "format-text-blockquote"},
        {"record.circle", "media-record"},
        {"rectangle", "draw-rectangle"},
        {"rectangle.3.group", "view-group"},
        {"rectangle.center.inset.filled", "zoom-fit-best"},
        {"rectangle.inset.bottomright.filled", "view-preview"},
        {"rectangle.lefthalf.filled", "view-split-left-right"},
        {"rectangle.on.rectangle", "window-duplicate"},
        {"rectangle.righthalf.filled", "view-split-left-right"},
        {"rectangle.righthalf.inset.filled", "view-right-new"},
        {"rectangle.split.1x2", "view-split-top-bottom"},
        {"rectangle.split.2x1", "view-split-left-right"},
        {"rectangle.split.3x1", "view-split-left-right"},
        {"rectangle.stack", "view-list-icons"},
        {"rectangle.topthird.inset.filled", "view-split-top-bottom"},
        {"repeat", "media-repeat-all"},
        {"return", "key-enter"},
        {"rotate.left", "object-rotate-left"},
        {"rotate.right", "object-rotate-right"},
        {"ruler", "measure"},
        {"scissors", "edit-cut"},
        {"scope", "crosshairs"},
        {"scribble", "draw-freehand"},
        {"server.rack", "network-server"},
        {"shield", "security-medium"},
        {"shield.fill", "security-high"},
        {"shippingbox", "package"},
        {"sidebar.left", "sidebar-expand-left"},
        {"sidebar.right", "sidebar-expand-right"},
        {"slider.horizontal.3", "configure"},
        {"slider.vertical.3", "view-media-equalizer"},
        {"snowflake", "temperature-cold"},
        {"sparkles", "tools-wizard"},
        {"speaker.slash", "audio-volume-muted"},
        {"speaker.wave.3", "audio-volume-high"},
        {"square", "draw-rectangle"},
        {"square.and.arrow.down", "document-save"},
        {"square.and.arrow.up", "document-share"},
        {"square.and.pencil", "document-edit"},
        {"square.dashed", "select-rectangular"},
        {"square.grid.2x2", "view-grid"},
        {"square.grid.2x2.fill", "view-grid"},
        {"square.grid.3x3", "view-app-grid-symbolic"},
        {"square.on.square", "edit-copy"},
        {"square.on.square.dashed", "edit-select-all"},
        {"square.split.2x1", "view-split-left-right"},
        {"square.stack", "view-list-icons"},
        {"square.stack.3d.up", "layer-visible-on"},
        {"star", "rating"},
        {"star.fill", "rating"},
        {"stop.fill", "media-playback-stop"},
        {"stopwatch", "chronometer"},
        {"sum", "format-add-node"},
        {"sun.max", "brightness-high"},
        {"sunrise", "brightness-low"},
        {"switch.2", "configure"},
        {"tablecells", "table"},
        {"tag", "tag"},
        {"tag.fill", "tag"},
        {"target", "crosshairs"},
        {"terminal", "application-x-shellscript"},
        {"text.alignleft", "format-justify-left"},
        {"text.badge.plus", "format-text-code"},
        {"text.bubble", "dialog-messages"},
        {"text.quote", "format-text-blockquote"},
        {"textformat", "format-text-color"},
        {"textformat.abc", "tools-check-spelling"},
        {"textformat.alt", "format-text-symbol"},
        {"textformat.size.larger", "format-font-size-more"},
        {"textformat.size.smaller", "format-font-size-less"},
        {"theatermasks", "games-config-theme"},
        {"thermometer", "temperature-normal"},
        {"ticket", "view-certificate"},
        {"timer", "chronometer"},
        {"tortoise", "media-seek-backward"},
        {"translate", "language-chooser"},
        {"trash", "edit-delete"},
        {"trash.fill", "edit-delete"},
        {"tray", "mail-folder-inbox"},
        {"tray.and.arrow.down", "document-import"},
        {"tray.full", "mail-folder-inbox"},
        {"tv", "video-television"},
        {"umbrella", "raindrop"},
        {"underline", "format-text-underline"},
        {"video", "camera-video"},
        {"video.fill", "camera-video"},
        {"video.slash.fill", "camera-off"},
        {"wand.and.stars", "tools-wizard"},
        {"wifi", "network-wireless"},
        {"wind", "temperature-normal"},
        {"wrench", "tools"},
        {"wrench.and.screwdriver", "tools"},
        {"xmark.circle", "dialog-cancel"},
    };
    return entries;
}

// Binary search on the sorted table: "trash.fill" gives "edit-delete", and a name not in the table
// gives none.
std::optional<std::string_view> QtSymbols::iconName(std::string_view symbol) {
    const auto& entries = table();
    const auto it =
        std::lower_bound(entries.begin(), entries.end(), symbol,
                         [](const Entry& e, std::string_view s) { return e.first < s; });
    if (it == entries.end() || it->first != symbol) {
        return std::nullopt;
    }
    return it->second;
}

// Empty when the symbol has no theme name or the theme has no file for it; a side under 19 tries
// the 16 folder first.
QString QtSymbols::iconFile(std::string_view symbol, double side) {
    const auto icon = iconName(symbol);
    if (!icon) {
        return {};
    }
    return findFile(QtText::toQString(*icon), side < 19);
}

// True when the symbol can be painted or a file exists, without checking that the file draws.
bool QtSymbols::has(std::string_view symbol) {
    return PaintedSymbols::has(symbol) || !iconFile(symbol).isEmpty();
}

// A name with '/' is refused, so it cannot reach into other folders. The small order is used, but
// `lookUp` tries both sizes and the symbolic folder either way, so the answer does not depend on
// size.
bool QtSymbols::themeHas(const QString& icon) {
    return !icon.isEmpty() && !icon.contains(QLatin1Char('/')) && !findFile(icon, true).isEmpty();
}

QImage QtSymbols::image(std::string_view symbol, const QSizeF& size, const QColor& color,
                        qreal devicePixelRatio) {
    return drawSymbol(symbol, size, color, devicePixelRatio).image;
}

// Returns a null image both while drawing and when nothing draws; callers such as the style's
// icons use `themeHas` to tell the two apart.
QImage QtSymbols::themeImage(const QString& icon, const QSizeF& size, const QColor& color,
                             qreal devicePixelRatio) {
    const double side = std::min(size.width(), size.height());
    if (!(side > 0) || !(devicePixelRatio > 0) || icon.isEmpty() ||
        icon.contains(QLatin1Char('/'))) {
        return {};
    }
    const QStringList& files = findFiles(icon, side < 19);
    if (files.isEmpty()) {
        return {};
    }
    return drawFile(files, side, color, devicePixelRatio, QLatin1Char('/') + icon).image;
}

// A null icon for a symbol that can be neither painted nor found; otherwise one that draws itself
// each time it is shown.
QIcon QtSymbols::icon(std::string_view symbol, const QColor& color) {
    if (!has(symbol)) {
        return {};
    }
    return QIcon(new SymbolIconEngine(std::string(symbol), color));
}

// Returns true when something was drawn or a drawing is pending (a repaint follows its arrival),
// and false only when nothing could be drawn.
bool QtSymbols::paint(QPainter& painter, std::string_view symbol, const QRectF& box,
                      const QColor& color, bool useFallback) {
    // Paths are drawn straight into the box, at any scale.
    if (PaintedSymbols::paint(painter, symbol, box, color)) {
        return true;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double side = std::min(box.width(), box.height());
    const Drawing drawing = drawSymbol(symbol, QSizeF(side, side), color, ratio);
    if (drawing.pending) {
        return true;
    }
    // The fallback is tried once: passing `false` stops it from recursing, and the fallback symbol
    // itself is never retried.
    if (drawing.image.isNull() && useFallback && symbol != fallback) {
        return paint(painter, fallback, box, color, false);
    }
    if (drawing.image.isNull()) {
        return false;
    }
    // Drawn at its own size (a grid multiple may be a little larger than the box), on whole
    // device pixels.
    const double drawnSide = drawing.image.width() / ratio;
    const QPointF origin(std::round((box.center().x() - drawnSide / 2) * ratio) / ratio,
                         std::round((box.center().y() - drawnSide / 2) * ratio) / ratio);
    const QRectF target(origin, QSizeF(drawnSide, drawnSide));
    // Saved and restored so the smoothing hint does not leak into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, drawing.image);
    painter.restore();
    return true;
}

// Makes the drawer if needed, so a connection can be made before any symbol is drawn.
QtSymbolsNotifier& QtSymbols::drawnNotifier() {
    return SymbolDrawer::shared().notifier;
}

void QtSymbols::settle() {
    SymbolDrawer::shared().settle();
}

// Once set, `drawFile` blocks on the drawing thread for any file not yet drawn instead of showing
// a placeholder.
void QtSymbols::setWaitForDrawing(bool wait) {
    symbols().waitForDrawing = wait;
}

// An empty list makes the next lookup search the standard data folders again. Clearing `pending`
// makes `finish` drop the results of drawings already posted for the old folders.
void QtSymbols::setThemeFolders(const QStringList& folders) {
    Symbols& kept = symbols();
    kept.roots = folders;
    kept.rootsChosen = !folders.isEmpty();
    kept.files.clear();
    kept.drawn.clear();
    kept.pending.clear();
    kept.images.clear();
}

}  // namespace vz
