#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <string_view>

namespace vz {

// The three symbols of the suggestion card, drawn as line art in one colour: "keyboard" (a
// tip), "arrow.left.arrow.right.square" (a swap offer) and "plus.square.on.square" (an add
// offer). `box` is the symbol's square frame; the stroke follows the frame's size, so a symbol
// at 15 points has the weight of a semibold glyph. Other names draw nothing.
struct SuggestionCardSymbol {
    SuggestionCardSymbol() = delete;

    static bool draws(std::string_view name);
    static void paint(QPainter& painter, const QRectF& box, std::string_view name,
                      const QColor& color);
};

}  // namespace vz
