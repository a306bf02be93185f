#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <string_view>

namespace vz {

// The symbols of the menu search panel drawn as line art in one colour: "magnifyingglass",
// "text.magnifyingglass", "xmark.circle.fill", "pin", "pin.fill", "checkmark.circle",
// "exclamationmark.triangle.fill" and "chevron.down". Each is designed on a 24-unit square and
// drawn into the largest square centred in the box.
struct SearchSymbols {
    SearchSymbols() = delete;

    static bool has(std::string_view name);
    // Draws the symbol; false (and nothing drawn) for a name it does not have. The filled
    // symbols' marks are cut out, so they show what lies behind.
    static bool paint(QPainter& painter, std::string_view name, const QRectF& box,
                      const QColor& color);
};

}  // namespace vz
