/*
 * Builds the brand backdrop's palette and its paint layers for the light or dark appearance.
 * `Colors` picks each colour from 0–255 channel values converted to unit RGB. `layers` stacks a
 * diagonal linear base and three radial glows over it, back to front.
 */
#include "core/settings/BrandBackdrop.hpp"

#include <algorithm>

namespace vz {

namespace {

// Channels are given in 0–255 and divided into the 0–1 range; for example, 255 becomes 1.0.
constexpr RGB rgb255(double red, double green, double blue) {
    return {red / 255.0, green / 255.0, blue / 255.0};
}

// A glow of `color` at `opacity` around a unit point, clear at `radius` points.
BrandBackdrop::Layer glow(const RGB& color, double opacity, Point centre, double radius) {
    BrandBackdrop::Layer layer;
    layer.kind = BrandBackdrop::Layer::Kind::radial;
    layer.color = color;
    layer.opacity = opacity;
    layer.start = centre;
    layer.radius = radius;
    return layer;
}

}  // namespace

BrandBackdrop::Colors::Colors(bool dark)
    : base1(dark ? rgb255(12, 23, 48) : rgb255(227, 237, 253)),
      base2(dark ? rgb255(23, 58, 117) : rgb255(157, 193, 248)),
      glow(dark ? rgb255(42, 92, 168) : rgb255(255, 255, 255)),
      cap(dark ? rgb255(90, 162, 255) : rgb255(47, 124, 246)),
      capFill(dark ? rgb255(24, 50, 87) : rgb255(211, 227, 253)),
      letter(dark ? rgb255(169, 200, 245) : rgb255(74, 128, 216)) {}

std::vector<BrandBackdrop::Layer> BrandBackdrop::layers(bool dark, Size size) {
    const Colors c(dark);
    // The side glows scale with the longer side, while the top glow follows only the width. For a
    // 400×300 size, the top glow clears at 136 points and each side glow at 104.
    const double side = std::max(size.width, size.height);
    // The base keeps the default linear kind and full opacity, running from the top-left to the
    // bottom-right corner.
    Layer base;
    base.color = c.base1;
    base.endColor = c.base2;
    base.start = {0, 0};
    base.end = {1, 1};
    return {
        base,
        glow(c.glow, 0.7, {0.5, 0.22}, 0.34 * size.width),
        glow(c.cap, 0.45, {0.36, 0.16}, 0.26 * side),
        glow(c.cap, 0.3, {0.66, 0.3}, 0.26 * side),
    };
}

}  // namespace vz
