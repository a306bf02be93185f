/*
 * Advances the drop hand-over by one display frame and returns what the caller does next. A frame
 * moves at most one phase forward, except that settling falls into the row wait within the same
 * frame.
 */
#include "core/editing/DropHandOver.hpp"

namespace vz {

DropHandOver::Action DropHandOver::frame(const std::function<bool()>& rowReady) {
    switch (phase_.kind) {
        case Phase::Kind::settling:
            // While a change waits to be committed, settling stays put: a move may commit at once,
            // but a removal commits only after motionEnded was called.
            if (needsCommit_) {
                return commitsDuringMotion_ || motionDone_ ? Action::commit : Action::none;
            }
            if (!motionDone_) {
                return Action::none;
            }
            // Falls through, so the row is first checked in the very frame the motion is seen to
            // end.
            phase_ = Phase::waitingForRow(rowWaitFrames);
            [[fallthrough]];
        case Phase::Kind::waitingForRow:
            // rowReady is asked before the count is checked. Starting from 36 frames, it is asked
            // up to 37 times, and at zero the row is unhidden whether it is ready or not.
            if (rowReady() || phase_.framesLeft < 1) {
                phase_ = Phase::unhidden();
                return Action::unhide;
            }
            phase_ = Phase::waitingForRow(phase_.framesLeft - 1);
            return Action::none;
        case Phase::Kind::unhidden:
            phase_ = Phase::overlayGone();
            return Action::removeOverlay;
        case Phase::Kind::overlayGone:
            phase_ = Phase::finished();
            // The toast held at commit is released only here, after the overlay is gone, and only
            // once.
            if (toastHeld_) {
                toastHeld_ = false;
                return Action::showToast;
            }
            return Action::finished;
        case Phase::Kind::finished:
            return Action::finished;
    }
    return Action::finished;
}

}  // namespace vz
