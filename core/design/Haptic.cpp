/*
 * Maps strip interaction events to one of two haptic patterns and plays a pattern through a
 * platform performer; feedback answers only for pointer drags.
 */
#include "core/design/Haptic.hpp"

namespace vz::DesignTokens {

std::optional<Haptic> Haptic::feedback(Event event, bool pointerDrag) {
    if (!pointerDrag) {
        return std::nullopt;
    }
    // Lifting and slot changes get alignment; drops and crossing the remove band either way get
    // levelChange.
    switch (event) {
        case Event::lift:
        case Event::slotChange:
            return alignment;
        case Event::drop:
        case Event::enterRemoveBand:
        case Event::leaveRemoveBand:
            return levelChange;
        case Event::hover:
        case Event::press:
            return std::nullopt;
    }
    // Reached only for a value outside the enum.
    return std::nullopt;
}

// Any value other than alignment plays levelChange.
void Haptic::perform(HapticPerformer& performer) const {
    performer.perform(value_ == alignment ? HapticPerformer::Pattern::alignment
                                          : HapticPerformer::Pattern::levelChange);
}

}  // namespace vz::DesignTokens
