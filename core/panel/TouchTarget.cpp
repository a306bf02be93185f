/*
 * Computes each side's hit-area outset: side 30, minimum 44, gap 10 gives min(7, 5) = 5.
 */
#include "core/panel/TouchTarget.hpp"

#include <algorithm>

namespace vz {

double TouchTarget::outset(double side, double minSide, double gap) {
    return std::max(0.0, std::min((minSide - side) / 2, gap / 2));
}

}  // namespace vz
