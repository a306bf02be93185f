#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/api/SymbolCatalog.hpp"

namespace vz {

// The one symbol table of every view: the system's symbol names (as buttons, chips, panels and
// status rows name them) drawn in one colour, so that a symbol takes the palette role its view
// gives it. A symbol is an icon of the Breeze icon theme where the theme has one that shows it:
// its SVG file is read through Qt's SVG image plugin at the pixel size it is drawn at and
// recoloured. The program's own symbols that the theme cannot show in one colour are painted
// from paths (`PaintedSymbols`). The theme's files are looked up in the data folders
// (`icons/breeze` under XDG_DATA_DIRS); Qt's own icon-theme machinery is not used, so nothing
// depends on the desktop's chosen theme. Main thread only (the drawn images are cached).
struct QtSymbols {
    QtSymbols() = delete;

    // The symbol drawn when a button's own symbol has no icon, and on a menu command without a
    // symbol of its own: the theme's neutral "run a command" picture.
    static constexpr std::string_view fallback = "command";

    // Every symbol drawn from the theme, sorted by symbol name, with its icon's name.
    static const std::vector<std::pair<std::string_view, std::string_view>>& table();
    // The Breeze icon name of a symbol; none when it is painted or has no entry.
    static std::optional<std::string_view> iconName(std::string_view symbol);
    // The icon's SVG file for a symbol drawn in a box of about `side` logical pixels: the theme's
    // 16-pixel design for small boxes, the 22-pixel one for larger; empty when the theme lacks it.
    static QString iconFile(std::string_view symbol, double side = 16);
    // The symbol is painted, or has an entry whose file is installed.
    static bool has(std::string_view symbol);

    // The symbol in one colour, fitted into `size` logical pixels at a device pixel ratio; a null
    // image when it cannot be drawn (no entry, no file, or no SVG plugin).
    static QImage image(std::string_view symbol, const QSizeF& size, const QColor& color,
                        qreal devicePixelRatio);
    // Draws the symbol centred in `box`, scaled to fit; the fallback symbol when the name has no
    // icon and `useFallback` is set. False when nothing was drawn.
    static bool paint(QPainter& painter, std::string_view symbol, const QRectF& box,
                      const QColor& color, bool useFallback = true);
};

// The symbol catalog of the views: a symbol exists when the table can draw it.
class QtSymbolCatalog final : public SymbolCatalog {
  public:
    bool exists(std::string_view name) const override { return QtSymbols::has(name); }
};

}  // namespace vz
