/*
 * Sizes the script view between a floor and a ceiling.
 */
#include "core/commands/Alert.hpp"

#include <algorithm>

namespace vz {

double Alert::ScriptView::height(std::optional<double> textHeight,
                                 std::optional<double> screenVisibleHeight, bool hasWarning) {
    const double wanted = std::max(textHeight ? *textHeight + 2 * inset + 4 : 160.0, 80.0);
    double ceiling = screenVisibleHeight ? *screenVisibleHeight - 320 : 480.0;
    if (hasWarning) {
        ceiling -= 60;
    }
    // Example: text 300 gives 312; screen 700 gives ceiling 380, with warning 320; result 312.
    ceiling = std::max(ceiling, 160.0);
    return std::min(wanted, ceiling);
}

}  // namespace vz
