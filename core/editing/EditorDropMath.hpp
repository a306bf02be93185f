#pragma once

#include <vector>

namespace vz {

// The two small rules of dropping on the editor's stage.
struct EditorDropMath {
    EditorDropMath() = delete;

    // The number of slot midpoints strictly left of the pointer.
    static int insertionIndex(double x, const std::vector<double>& mids);
    // Whether dropping the place at `from` into the gap `insertion` leaves the order as it is
    // (the gaps on either side of the place).
    static bool isNoOp(int from, int insertion) {
        return insertion == from || insertion == from + 1;
    }
};

}  // namespace vz
