#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"
#include "core/base/Size.hpp"

namespace vz {

// The product name as a slanted hand-lettered script, its first letter on a key cap. It carries
// no key glyph of another keyboard (this desktop's keys have words, not glyphs). Everything is
// drawn from a few vector shapes measured in view-box units (y down), slanted and scaled to the
// canvas; the letters are strokes written in a small path language of moves and cubic curves.
struct VuviduzoWordmark {
    // The view box: 740 × 270 units from (20, 30). The drawing keeps this shape.
    static constexpr Rect viewBox{20, 30, 740, 270};
    static constexpr double aspectRatio = 740.0 / 270.0;
    // tan 7°: higher points lean to the right by this much of their height.
    static constexpr double slant = 0.1227845609029046;
    static constexpr double slantShift = 22;

    // The key cap under the first letter: corner radius 26 with smooth corners; its shadow lies
    // 8 lower.
    static constexpr Rect keyCap{44, 52, 132, 176};
    static constexpr double keyCapRadius = 26;
    static constexpr double keyCapShadowOffset = 8;
    static constexpr double keyCapShadowOpacity = 0.3;

    // Line widths in view-box units (on the canvas they scale with it).
    static constexpr double capOutlineWidth = 5;
    static constexpr double letterWidth = 13;

    // One element of a stroke's path.
    struct Element {
        enum class Kind { move, curve };
        Kind kind = Kind::move;
        Point to;
        Point control1;
        Point control2;
        bool operator==(const Element&) const = default;
    };

    // The stroke strings: split at spaces and commas, a point is two numbers, a letter before a
    // number (or standing alone) is the command for what follows: "M" moves, any other letter
    // ("C") draws cubic curves from groups of three points (two controls, the end).
    static const std::vector<std::string>& strokes();

    static std::vector<std::string> tokens(std::string_view stroke);
    // Reads the point at `index` and moves past it, taking a leading letter as the new command.
    // A number that is missing or not a number reads as 0.
    static Point nextPoint(const std::vector<std::string>& tokens, std::size_t& index,
                           char32_t& command);
    static std::vector<Element> path(std::string_view stroke);

    // The factor from view-box units to a canvas of this width.
    static double scale(double canvasWidth) { return canvasWidth / viewBox.width; }
    // A view-box point on the canvas, upright.
    static Point base(Point p, double s);
    // A view-box point on the canvas, slanted: every shape of the wordmark goes through this.
    static Point slanted(Point p, double s);
    // The largest size of the wordmark's shape that fits in `available`.
    static Size fitted(Size available);
};

}  // namespace vz
