#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/api/SymbolCatalog.hpp"

namespace vz {
// Where `QtSymbols::drawnNotifier` signals from.
class QtSymbolsNotifier final : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
  Q_SIGNALS:
    void drawn();
};

// The one symbol table of every view: the system's symbol names (as buttons, chips, panels and
// status rows name them) drawn in one colour, so that a symbol takes the palette role its view
// gives it. A symbol is an icon of the Breeze icon theme where the theme has one that shows it:
// its SVG file is drawn at the pixel size asked for and recoloured. The program's own symbols
// that the theme cannot show in one colour are painted from paths (`PaintedSymbols`). The
// theme's folders are merged across the data folders (every `icons/breeze` of XDG_DATA_HOME and
// XDG_DATA_DIRS, the user's first): a file is taken from the first folder where it is a regular
// file, so a stray or partial folder adds symbols and hides none. Qt's own icon-theme machinery
// is not used, so nothing depends on the desktop's chosen theme.
//
// The files are outside files: each is drawn as an `OutsidePicture` (a drawing of at most
// `largestFile` bytes, packed or not) on a `PictureThread` of its own, never on the main thread.
// A file still drawing after `PictureThread::slowAfter` is set aside for the next data folder's,
// so the symbols after it go on. A symbol not drawn yet is its placeholder (nothing is drawn in
// its box); once drawn, every window of the program is drawn again, so it fills in, and a view
// that keeps a picture of other views draws it again (`PicturePlaceholders`). Main thread only (the
// drawn images are cached).
struct QtSymbols {
    QtSymbols() = delete;

    // The symbol drawn when a button's own symbol has no icon, and on a menu command without a
    // symbol of its own: the theme's neutral "run a command" picture.
    static constexpr std::string_view fallback = "command";
    // The largest symbol file drawn, unpacked: the theme's are a few kilobytes (the largest 24).
    static constexpr std::size_t largestFile = std::size_t{64} << 10;

    // Every symbol drawn from the theme, sorted by symbol name, with its icon's name.
    static const std::vector<std::pair<std::string_view, std::string_view>>& table();
    // The Breeze icon name of a symbol; none when it is painted or has no entry.
    static std::optional<std::string_view> iconName(std::string_view symbol);
    // The icon's SVG file for a symbol drawn in a box of about `side` logical pixels: the theme's
    // 16-pixel design for small boxes, the 22-pixel one for larger; empty when the theme lacks it.
    static QString iconFile(std::string_view symbol, double side = 16);
    // The symbol is painted, or has an entry whose file is installed.
    static bool has(std::string_view symbol);
    // The theme has a file of the icon by its own name ("go-up").
    static bool themeHas(const QString& icon);

    // The symbol in one colour, fitted into `size` logical pixels at a device pixel ratio; a null
    // image while it is being drawn and when it cannot be drawn (no entry, no file, or a file
    // refused).
    static QImage image(std::string_view symbol, const QSizeF& size, const QColor& color,
                        qreal devicePixelRatio);
    // The same of an icon of the theme by its own name ("go-up").
    static QImage themeImage(const QString& icon, const QSizeF& size, const QColor& color,
                             qreal devicePixelRatio);
    // The symbol as an icon for a button, menu or field, drawn in `color` each time it is shown,
    // so that it fills in once drawn; null when the table cannot draw it.
    static QIcon icon(std::string_view symbol, const QColor& color);
    // Draws the symbol centred in `box`, scaled to fit; the fallback symbol when the name has no
    // icon (or its file is refused) and `useFallback` is set. False when nothing was drawn; a
    // symbol being drawn draws nothing yet and counts as drawn.
    static bool paint(QPainter& painter, std::string_view symbol, const QRectF& box,
                      const QColor& color, bool useFallback = true);

    // Tells when symbols asked for are drawn (each window of the program is drawn again too).
    static QtSymbolsNotifier& drawnNotifier();
    // Waits until every symbol asked for is drawn, and takes them (tests and benchmarks).
    static void settle();
    // Whether asking for a symbol waits until it is drawn (tests that look at a view's first
    // frame); off in the running program.
    static void setWaitForDrawing(bool wait);
    // Looks for the theme's files in these folders (each an `icons/breeze` folder) instead of
    // the data folders; none puts the data folders back. Forgets every file found and drawn.
    static void setThemeFolders(const QStringList& folders);
};

// The symbol catalog of the views: a symbol exists when the table can draw it.
class QtSymbolCatalog final : public SymbolCatalog {
  public:
    bool exists(std::string_view name) const override { return QtSymbols::has(name); }
};

}  // namespace vz
