/*
 * Turns pointer events over the strip into the arranger's drag gesture. mouseDown hit-tests the
 * frames last given to setFrames and hands the press to the StripDragSession. mouseDragged feeds
 * the session the slot midpoints and the pointer's removal state, then drives the overlay, toast
 * hint and haptics from the session's layout. mouseUp and cancel end the session. The frames map
 * is the state every step reads, and the overlay pointer is re-read on each use because it may be
 * null.
 */
#include "app/StripArrangerDrag.hpp"

#include <limits>

#include "core/editing/RemoveZone.hpp"
#include "core/editing/StripArrangement.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

StripArrangerDrag::StripArrangerDrag(StripModel& model, StripArrangerOverlay*& overlay,
                                     ArrangeToast& toast, Published<bool>& lifting,
                                     MotionGeneration& generation, Host& host)
    : model_(model),
      overlay_(overlay),
      toast_(toast),
      lifting_(lifting),
      generation_(generation),
      host_(host) {}

// Widths are indexed by slot, and a slot with no reported frame counts as 0 wide.
std::vector<double> StripArrangerDrag::slotWidths(std::size_t count) const {
    std::vector<double> widths(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (auto found = frames_.find(static_cast<int>(i)); found != frames_.end()) {
            widths[i] = found->second.width;
        }
    }
    return widths;
}

// The first frame in key order that contains the point wins, and no hit means a press on no slot.
bool StripArrangerDrag::mouseDown(Point point, bool command) {
    const std::vector<ArrangeSlot> slots = model_.arrangementSlots();
    std::optional<int> index;
    for (const auto& [at, frame] : frames_) {
        if (frame.contains(point)) {
            index = at;
            break;
        }
    }
    // Frames reported for a longer row can name a slot the model no longer has; such a press
    // counts as a press on no slot, and `movable` is then false.
    if (index && (*index < 0 || static_cast<std::size_t>(*index) >= slots.size())) {
        index.reset();
    }
    const bool movable = index && slots[static_cast<std::size_t>(*index)].isMovable();
    return session_.mouseDown(index, point.x, command, host_.isEditing(), movable);
}

void StripArrangerDrag::mouseDragged(Point point, double distanceFromStrip) {
    if (!session_.isActive()) {
        return;
    }
    // The session's current outside state goes in with the distance, so the zone decides from
    // both.
    const bool outside = RemoveZone::isOutside(distanceFromStrip, session_.isOutside());
    double t0 = perfNow();
    const std::vector<ArrangeSlot> slots = model_.arrangementSlots();
    const std::size_t n = slots.size();
    // A slot without a frame gets the largest double as its midpoint, right of any real one.
    std::vector<double> mids(n, std::numeric_limits<double>::max());
    for (std::size_t i = 0; i < n; ++i) {
        if (auto found = frames_.find(static_cast<int>(i)); found != frames_.end()) {
            mids[i] = found->second.midX();
        }
    }
    // The phase is read before `dragged` changes it, so the armed-to-lifted step of this event can
    // still be recognised below.
    const auto before = session_.phase().kind;
    using Kind = StripDragSession::Phase::Kind;
    std::optional<ClosedRange> span;
    if (before == Kind::armed || before == Kind::dragging) {
        span = StripArrangement::span(session_.phase().index, slots);
    }
    session_.dragged(point.x, outside, mids, span);
    const auto layout = session_.layout(slotWidths(n), spacing);
    if (!layout) {
        return;
    }
    // Only the event that found the session armed lifts; the origin falls back to the phase's
    // index when the layout names none.
    if (before == Kind::armed) {
        const double t = perfNow();
        beginLift(layout->origin.value_or(session_.phase().index), static_cast<int>(n));
        host_.lifted(perfNow() - t);
    }
    if (overlay_ == nullptr || !overlay_->isActive()) {
        return;
    }
    // On the lifting event the frame time restarts after the lift, so the lift's cost goes to
    // `lifted` only and is not counted again in `draggedFrame`.
    if (before != Kind::dragging) {
        t0 = perfNow();
    }
    overlay_->moveLifted(session_.translation());
    const bool outsideNow = !layout->target.has_value();
    overlay_->setOutside(outsideNow);
    if (toast_.removeHint.get() != outsideNow) {
        toast_.removeHint.set(outsideNow);
    }
    // A successful lift sets the target to the origin, so a drag that stays at home neither
    // reflows nor buzzes. Moving from target 2 to 3, or from 2 to outside, buzzes and reflows.
    if (!lastTarget_ || *lastTarget_ != layout->target) {
        if (lastTarget_) {
            host_.haptic(HapticPerformer::Pattern::alignment);
        }
        lastTarget_ = layout->target;
        overlay_->reflow(layout->offsets());
    }
    host_.draggedFrame(perfNow() - t0);
}

// The target and the generation change before anything can fail, so completions from an earlier
// gesture go stale even when no lift follows.
void StripArrangerDrag::beginLift(int origin, int count) {
    lastTarget_.reset();
    generation_.next();
    std::vector<Rect> collected;
    for (int i = 0; i < count; ++i) {
        if (auto found = frames_.find(i); found != frames_.end()) {
            collected.push_back(found->second);
        }
    }
    // Any slot from 0 to count - 1 without a frame cancels the lift; `lifting_` then stays unset.
    if (static_cast<int>(collected.size()) != count || overlay_ == nullptr) {
        return;
    }
    if (overlay_->begin(collected, origin, host_.motionReduced())) {
        lastTarget_ = std::optional<int>(origin);
        lifting_.set(true);
    }
}

StripArrangerDrag::Release StripArrangerDrag::mouseUp() {
    // The layout is taken before `session_.mouseUp()`, which leaves the session idle, so the
    // landing offset still reflects the drag; with no layout it is 0.
    const auto layout = session_.layout(slotWidths(model_.arrangementSlots().size()), spacing);
    Release release;
    release.outcome = session_.mouseUp();
    release.landing = layout ? layout->landingOffset() : 0;
    return release;
}

bool StripArrangerDrag::cancel() {
    // Read before `cancel` clears the session.
    const bool wasDragging = session_.isDragging();
    session_.cancel();
    if (toast_.removeHint.get()) {
        toast_.removeHint.set(false);
    }
    if (wasDragging && overlay_ != nullptr && overlay_->isActive()) {
        host_.haptic(HapticPerformer::Pattern::alignment);
        return true;
    }
    return false;
}

// The overlay, the toast and the published lift are left as they are.
void StripArrangerDrag::reset() {
    session_ = StripDragSession();
    lastTarget_.reset();
}

}  // namespace vz
