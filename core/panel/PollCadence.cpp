/*
 * Picks the pointer poll interval from the strip's state, and tells whether the pointer is near a
 * notch that could open the strip.
 */
#include "core/panel/PollCadence.hpp"

#include "core/panel/ScreenPlacement.hpp"

namespace vz {

double PollCadence::interval(bool visible, bool busy, bool hoverWatch, bool nearNotch) {
    // Visible or busy always polls fastest, whatever the other flags say.
    if (visible || busy) {
        return active;
    }
    if (hoverWatch) {
        return nearNotch ? active : watching;
    }
    return idle;
}

bool PollCadence::nearHoverZone(const std::vector<PlacementScreen>& screens, Point mouse,
                                StripScreenChoice choice, StripPosition position, double margin) {
    if (position != StripPosition::top) {
        return false;
    }
    // Only the notches of the chosen target displays are checked, each grown on every side by the
    // margin (200 points by default).
    for (auto index : ScreenPlacement::targets(screens, mouse, choice)) {
        const auto notch = screens[index].notch();
        if (notch && notch->insetBy(-margin, -margin).contains(mouse)) {
            return true;
        }
    }
    return false;
}

}  // namespace vz
