#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <string_view>

namespace vz {

// The symbols of the live controls drawn as paths in one colour: "play.circle",
// "speaker.wave.2", "plus.magnifyingglass", "minus.magnifyingglass", "1.magnifyingglass",
// "xmark", "play.fill" and "pause.fill". Each is designed on a 24-unit square and drawn into the
// largest square centred in the box.
struct LiveSymbols {
    LiveSymbols() = delete;

    static bool has(std::string_view name);
    // Draws the symbol; false (and nothing drawn) for a name it does not have.
    static bool paint(QPainter& painter, std::string_view name, const QRectF& box,
                      const QColor& color);
};

}  // namespace vz
