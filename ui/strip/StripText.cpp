/*
 * Turns strip font specs into Qt fonts and supplies the text-width function that layout and views
 * share. width wraps any such function so that a missing measure, or a non-finite result, gives 0.
 */
#include "ui/strip/StripText.hpp"

#include <QFontMetricsF>
#include <cmath>

#include "ui/base/QtText.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

QFont StripText::font(const StripMetrics::Font& font) {
    // A named face is tried first. If it is not installed, a monospaced fallback uses the
    // monospaced label font, and anything else uses the fallback type token.
    if (font.name) {
        if (auto named = QtFonts::fontNamed(*font.name, font.fallback.size)) {
            return *named;
        }
        if (font.fallback.design == DesignTokens::TypeToken::Design::monospaced) {
            return QtFonts::monospacedLabelFont(font.fallback.size);
        }
    }
    return QtFonts::font(font.fallback);
}

QFont StripText::font(const DesignTokens::TypeToken& token) {
    return QtFonts::font(token);
}

StripLayout::TextWidth StripText::measure() {
    // Each call builds the font again from its spec and converts the text to a QString before
    // measuring.
    return [](std::string_view text, const StripMetrics::Font& f) {
        return QFontMetricsF(font(f)).horizontalAdvance(QtText::toQString(text));
    };
}

double StripText::width(const StripLayout::TextWidth& measure, const QString& text,
                        const StripMetrics::Font& font) {
    // With no measure, or a NaN or infinite result, the width is 0, so later layout sums stay
    // finite.
    if (!measure) {
        return 0;
    }
    const double w = measure(QtText::fromQString(text), font);
    return std::isfinite(w) ? w : 0;
}

}  // namespace vz
