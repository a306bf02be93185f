#pragma once

#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Size.hpp"
#include "core/design/RGB.hpp"

namespace vz {

// The product's blue backdrop, in a dark and a light variant: a diagonal gradient with a white or
// blue glow at the top and two glows of the key-cap blue. Its six colours also draw the wordmark.
struct BrandBackdrop {
    struct Colors {
        RGB base1;
        RGB base2;
        RGB glow;
        // The side glows; the key cap's shadow and outline; the command-key glyph.
        RGB cap;
        RGB capFill;
        RGB letter;

        explicit Colors(bool dark);
        bool operator==(const Colors&) const = default;
    };

    // One layer, painted over the whole size. Points are unit points of the size (0,0 the
    // top-left corner, 1,1 the bottom-right one).
    struct Layer {
        enum class Kind { linear, radial };
        Kind kind = Kind::linear;
        // Linear: from `color` at `start` to `endColor` at `end`, both opaque.
        // Radial: `color` at `opacity` in `start`, fading to clear at `radius` points.
        RGB color;
        double opacity = 1;
        RGB endColor;
        Point start;
        Point end;
        double radius = 0;

        bool operator==(const Layer&) const = default;
    };

    // The four layers for a size, back to front.
    static std::vector<Layer> layers(bool dark, Size size);
};

}  // namespace vz
