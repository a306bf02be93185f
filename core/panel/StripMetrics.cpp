/*
 * Builds the semibold label and app-name fonts: the monospaced variant asks for monospacedFontName
 * with a monospaced fallback, and the other gives no name, so the standard system design is used.
 */
#include "core/panel/StripMetrics.hpp"

namespace vz {

namespace {

StripMetrics::Font font(double size, bool monospaced) {
    using W = DesignTokens::TypeToken::Weight;
    using D = DesignTokens::TypeToken::Design;
    if (monospaced) {
        return {StripMetrics::monospacedFontName, {size, W::semibold, false, D::monospaced}};
    }
    return {std::nullopt, {size, W::semibold, false, D::standard}};
}

}  // namespace

StripMetrics::Font StripMetrics::labelFont(bool monospaced) {
    return font(labelFontSize, monospaced);
}

StripMetrics::Font StripMetrics::appNameFont(bool monospaced) {
    return font(appNameFontSize, monospaced);
}

}  // namespace vz
