/*
 * Counts midpoints strictly below the pointer. With mids 10, 30 and 50, x = 30 gives gap 1.
 */
#include "core/editing/EditorDropMath.hpp"

#include <algorithm>

namespace vz {

int EditorDropMath::insertionIndex(double x, const std::vector<double>& mids) {
    return static_cast<int>(
        std::count_if(mids.begin(), mids.end(), [x](double mid) { return mid < x; }));
}

}  // namespace vz
