#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <string_view>
#include <vector>

namespace vz {

// The symbols the symbol table draws from paths of its own rather than from the icon theme: the
// program's own symbols whose theme icon, recoloured to one colour, would not show them (the
// Command key's sign, a warning triangle's mark, a magnifier's plus, a disc's cut-out cross, an
// upright pin), and symbols the picker offers whose theme icon would show something else or
// another symbol's picture (a gear, a hammer, an alarm clock, an app, a bolt). Each
// is designed on a 24-unit square in one colour and drawn into the largest square centred in its
// box; the filled symbols' marks are cut out, so they show what lies behind. Only `QtSymbols` draws
// them.
struct PaintedSymbols {
    PaintedSymbols() = delete;

    // The symbols drawn here, sorted.
    static const std::vector<std::string_view>& names();
    static bool has(std::string_view name);
    // Draws the symbol; false (and nothing drawn) for a name it does not have.
    static bool paint(QPainter& painter, std::string_view name, const QRectF& box,
                      const QColor& color);
};

}  // namespace vz
