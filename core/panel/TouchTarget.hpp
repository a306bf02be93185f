#pragma once

namespace vz {

// Hit areas that reach towards a minimum side on displays that take touch.
struct TouchTarget {
    TouchTarget() = delete;

    static constexpr double touchMinSide = 44;

    // 44 points on a display that takes touch, else 0 (no minimum).
    static constexpr double minSide(bool touchScreen) { return touchScreen ? touchMinSide : 0; }
    // How far the hit area reaches beyond the drawn frame on each side: half of what is missing
    // to the minimum side, but never more than half the gap to the neighbours, and never below 0.
    static double outset(double side, double minSide, double gap);
};

}  // namespace vz
