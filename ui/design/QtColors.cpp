/*
 * Turns design colour values into Qt colours and builds a palette for text fields on
 * strip-coloured surfaces; every function is stateless.
 */
#include "ui/design/QtColors.hpp"

namespace vz {

QColor QtColors::color(const RGB& rgb, double opacity) {
    // Only the opacity is clamped, to 0–1: 1.4 becomes 1 and -0.2 becomes 0. The components are
    // passed through as they are.
    const double alpha = opacity < 0 ? 0 : (opacity > 1 ? 1 : opacity);
    return QColor::fromRgbF(static_cast<float>(rgb.red), static_cast<float>(rgb.green),
                            static_cast<float>(rgb.blue), static_cast<float>(alpha));
}

QColor QtColors::color(const DesignTokens::Glass::Paint& paint, const QPalette& palette) {
    using Source = DesignTokens::Glass::Paint::Source;
    switch (paint.source) {
        case Source::rgb:
            return color(paint.rgb, paint.opacity);
        case Source::transparent:
            return QColor(Qt::transparent);
        case Source::separator:
            // The separator follows the given palette's Mid colour, so it changes with light and
            // dark palettes.
            return palette.color(QPalette::Mid);
    }
    // A source value outside the cases above gives transparent.
    return QColor(Qt::transparent);
}

QPalette QtColors::fieldPalette(QPalette palette, const StripPalette& colors) {
    // A transparent base lets the strip's colour show through the field.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, color(colors.label));
    palette.setColor(QPalette::PlaceholderText, color(colors.secondaryLabel));
    palette.setColor(QPalette::Highlight, color(colors.selection));
    palette.setColor(QPalette::HighlightedText, color(colors.label));
    return palette;
}

}  // namespace vz
