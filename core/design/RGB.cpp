/*
 * Converts platform colours into RGB, rejecting any non-finite channel, and computes relative
 * luminance and contrast ratio from channels linearised through the sRGB transfer curve.
 */
#include "core/design/RGB.hpp"

#include <algorithm>
#include <cmath>

namespace vz {

namespace {

// Undoes the sRGB gamma for one channel: a straight segment up to the threshold, a 2.4 power curve
// above it.
double linear(double channel) {
    if (channel <= 0.04045) {
        return channel / 12.92;
    }
    return std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<RGB> RGB::from(const std::optional<DisplayColor>& color) {
    if (!color || !std::isfinite(color->red) || !std::isfinite(color->green) ||
        !std::isfinite(color->blue)) {
        return std::nullopt;
    }
    return RGB(color->red, color->green, color->blue);
}

double RGB::luminance() const {
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The 0.05 offsets bound the ratio: black against white gives 1.05 / 0.05 = 21, and equal colours
// give 1.
double RGB::contrast(const RGB& a, const RGB& b) {
    const double la = a.luminance();
    const double lb = b.luminance();
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace vz
