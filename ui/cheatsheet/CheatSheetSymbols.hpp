#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <string_view>

namespace vz {

// The symbols of the cheat sheet drawn as line art in one colour: "command", "keyboard" and
// "plus.rectangle.on.rectangle" of its own, and the search panel's "magnifyingglass", "pin",
// "checkmark.circle" and "exclamationmark.triangle.fill". Each is designed on a 24-unit square
// and drawn into the largest square centred in the box.
struct CheatSheetSymbols {
    CheatSheetSymbols() = delete;

    static bool has(std::string_view name);
    // Draws the symbol; false (and nothing drawn) for a name it does not have.
    static bool paint(QPainter& painter, std::string_view name, const QRectF& box,
                      const QColor& color);
};

}  // namespace vz
