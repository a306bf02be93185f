/*
 * Turns strip fonts into QFonts and measures text with them; measure wraps width as the callable
 * the strip layout takes.
 */
#include "ui/live/LiveText.hpp"

#include <QFontMetricsF>

#include "ui/base/QtText.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

QFont LiveText::font(const StripMetrics::Font& font) {
    if (font.name) {
        // The named font is asked for at the fallback style's size.
        if (auto named = QtFonts::fontNamed(*font.name, font.fallback.size)) {
            return *named;
        }
    }
    return QtFonts::font(font.fallback);
}

double LiveText::width(std::string_view text, const StripMetrics::Font& strip) {
    return QFontMetricsF(font(strip)).horizontalAdvance(QtText::toQString(text));
}

StripLayout::TextWidth LiveText::measure() {
    return [](std::string_view text, const StripMetrics::Font& font) { return width(text, font); };
}

}  // namespace vz
