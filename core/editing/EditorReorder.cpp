/*
 * Implements the reorder controller declared alongside it. A drag enters through `dragChanged`,
 * which lifts the place with `begin` and then moves the published layout. It leaves through
 * `drop`, `gestureEnded` or the Escape monitor, which all go through `land` or `afterMotion`.
 * There a main-loop timer of the curve's length ends in `cancel()`, which runs any pending commit
 * and resets every published value. `animation` is always assigned before the published change it
 * belongs to. `generation_` advances in `begin` and `cancel`, so a timer left over from an earlier
 * drag finds its token stale and does nothing.
 */
#include "core/editing/EditorReorder.hpp"

#include "core/editing/MotionTrack.hpp"
#include "core/editing/RemoveZone.hpp"
#include "core/editing/ReorderMotion.hpp"

namespace vz {

namespace {

constexpr std::uint16_t escapeKeyCode = 53;

}  // namespace

EditorReorder::EditorReorder(MainLoop& loop, LocalKeyMonitor& keys,
                             std::function<bool()> reduceMotion,
                             std::shared_ptr<HapticPerformer> haptics)
    : loop_(loop),
      keys_(keys),
      reduceMotion_(std::move(reduceMotion)),
      haptics_(std::move(haptics)) {}

EditorReorder::~EditorReorder() {
    // Ending the lifetime first makes every closure that holds one of its tokens fail
    // `alive.lock()`, so a monitor or timer that still fires touches nothing.
    lifetime_.end();
    // A place still lifted when the editor goes: its Escape monitor and window observer go too
    // (the monitor would otherwise swallow Escape for the whole program), and its commit with it.
    removeMonitors();
    motionEnd_.cancel();
}

std::vector<double> EditorReorder::widths(const std::vector<Rect>& frames) {
    std::vector<double> out;
    out.reserve(frames.size());
    for (const Rect& frame : frames) {
        out.push_back(frame.width);
    }
    return out;
}

DesignTokens::Curve EditorReorder::reorderCurve() const {
    // An empty `reduceMotion_` counts as motion allowed.
    if (reduceMotion_ && reduceMotion_()) {
        return DesignTokens::Curve::easeInOut(ReorderMotion::crossfadeDuration);
    }
    return DesignTokens::Curve::spring(ReorderMotion::springResponse, ReorderMotion::springDamping);
}

double EditorReorder::length(const DesignTokens::Curve& curve) {
    // A spring curve carries no duration of its own, so its length is the time the matching spring
    // takes to settle.
    if (curve.kind() == DesignTokens::Curve::Kind::spring) {
        return MotionTrack::settlingDuration(
            ReorderMotion::spring(curve.response(), curve.damping()));
    }
    return curve.duration();
}

void EditorReorder::haptic() {
    if (haptics_) {
        haptics_->perform(HapticPerformer::Pattern::alignment);
    }
}

// `index` must be an index of `frames`; it is not checked here, and `dragChanged` checks it before
// calling.
void EditorReorder::begin(const UUID& place, int index, std::optional<int> placeNumber,
                          const std::vector<Rect>& frames, double rowLeft, const Rect& stageFrame) {
    number = placeNumber;
    const Rect& frame = frames[static_cast<std::size_t>(index)];
    // Moves the frame from the stage's coordinates into the editor's by adding the stage's origin.
    start =
        Rect(frame.x + stageFrame.minX(), frame.y + stageFrame.minY(), frame.width, frame.height);
    // Example: a frame centred at x 130 in a row starting at 100 gives `restMid` 30.
    restMid = frame.midX() - rowLeft;
    layout.set(ReorderLayout(widths(frames), spacing, index));
    translation.set(Size{});
    id.set(place);
    // Any completion still scheduled from an earlier drag now holds a stale token.
    generation_.next();
    ReorderGesture next = gesture.get();
    next.changed();
    const bool reduce = reduceMotion_ && reduceMotion_();
    // The curve is set before `gesture.set` so that the stage animates the lift with it.
    animation = reduce ? DesignTokens::Curve::instant()
                       : DesignTokens::Curve::spring(liftResponse, liftDamping);
    gesture.set(next);
    // Clears monitors left from an earlier lift so that at most one of each is installed.
    removeMonitors();
    auto alive = lifetime_.token();
    // Returns true for every Escape, even when the controller is gone or not dragging. Other keys
    // return false and are passed on.
    escMonitor_ = keys_.addKeyDownMonitor([alive, this](const LocalKeyMonitor::KeyDown& key) {
        if (key.keyCode != escapeKeyCode) {
            return false;
        }
        if (alive.lock() && gesture.get().phase == ReorderGesture::Phase::dragging) {
            ReorderGesture cancelled = gesture.get();
            cancelled.cancel();
            settleBack(cancelled);
        }
        return true;
    });
    resignObserver_ = keys_.observeResignKey(LocalKeyMonitor::anyWindow, [alive, this] {
        if (alive.lock()) {
            gestureEnded();
        }
    });
}

void EditorReorder::dragChanged(const UUID& place, int index, std::optional<int> placeNumber,
                                const std::vector<Rect>& frames, const Rect& stageFrame,
                                Size dragTranslation, Point pointer) {
    // A cancelled gesture ignores further changes until `cancel()` resets it.
    if (gesture.get().cancelled) {
        return;
    }
    if (gesture.get().phase == ReorderGesture::Phase::idle) {
        if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) {
            return;
        }
        begin(place, index, placeNumber, frames, frames.front().minX(), stageFrame);
    }
    // `begin` may leave the gesture in a phase other than dragging. A change that names another
    // place also stops here.
    if (gesture.get().phase != ReorderGesture::Phase::dragging || id.get() != place ||
        !layout.get()) {
        return;
    }
    translation.set(dragTranslation);
    const double distance = RemoveZone::distance(pointer, stageFrame);
    ReorderLayout copy = *layout.get();
    // `isOutside()` supplies the previous answer, so the `RemoveZone` hysteresis applies.
    const bool inside = !RemoveZone::isOutside(distance, isOutside());
    // The dragged centre in row coordinates. Example: `restMid` 30 and a drag of 45 points right
    // give 75. The layout is republished, with a haptic, only when the update reports a change.
    if (copy.update(dragTranslation.width + restMid, inside)) {
        haptic();
        animation = reorderCurve();
        layout.set(copy);
    }
}

void EditorReorder::settleBack(ReorderGesture next) {
    if (!layout.get()) {
        return;
    }
    // Settling back never commits.
    pending_ = nullptr;
    haptic();
    ReorderLayout copy = *layout.get();
    copy.cancel();
    animation = reorderCurve();
    layout.set(copy);
    // Offset 0 returns the place to its slot. The current generation ties the completion to this
    // drag.
    land(next, generation_.current, 0);
}

void EditorReorder::land(ReorderGesture next, int token, double landingOffset) {
    const DesignTokens::Curve curve = reorderCurve();
    animation = curve;
    // Under Reduce Motion the translation is left where it is and only the gesture changes.
    if (!(reduceMotion_ && reduceMotion_())) {
        translation.set(Size{landingOffset, 0});
    }
    gesture.set(next);
    afterMotion(curve, token);
}

void EditorReorder::afterMotion(const DesignTokens::Curve& curve, int token) {
    // When the timer fires it acts only if the controller is alive and no new drag or `cancel()`
    // has advanced the generation since. It then resets everything through `cancel()`, which is
    // what runs the pending commit.
    motionEnd_ = loop_.schedule(length(curve), [alive = lifetime_.token(), this, token] {
        if (alive.lock() && generation_.isCurrent(token)) {
            animation = DesignTokens::Curve::instant();
            cancel();
        }
    });
}

void EditorReorder::drop(Commit commit) {
    ReorderGesture next = gesture.get();
    // A release with no lifted drag only records the end, and publishes it only if the gesture
    // actually changed.
    if (next.phase != ReorderGesture::Phase::dragging || !layout.get()) {
        next.ended(false);
        if (!(next == gesture.get())) {
            gesture.set(next);
        }
        return;
    }
    const ReorderLayout lifted = *layout.get();
    const ReorderLayout::Outcome outcome = lifted.outcome();
    using Kind = ReorderLayout::Outcome::Kind;
    if (outcome.kind == Kind::move || outcome.kind == Kind::remove) {
        // Only a move or a removal is committed, with the outcome captured at release. An empty
        // `commit` is tolerated.
        pending_ = [commit = std::move(commit), outcome] {
            if (commit) {
                commit(outcome);
            }
        };
    } else {
        pending_ = nullptr;
    }
    next.ended(outcome.kind == Kind::remove);
    // Captured before the motion starts, so a later `begin` or `cancel()` makes this completion a
    // no-op.
    const int token = generation_.current;
    switch (outcome.kind) {
        case Kind::move:
            land(next, token, lifted.landingOffset());
            break;
        case Kind::remove: {
            const bool reduce = reduceMotion_ && reduceMotion_();
            const DesignTokens::Curve curve =
                DesignTokens::Curve::easeIn(reduce ? 0.1 : ReorderMotion::removeDuration);
            animation = curve;
            gesture.set(next);
            afterMotion(curve, token);
            break;
        }
        default:
            land(next, token, 0);
            break;
    }
}

void EditorReorder::gestureEnded() {
    ReorderGesture next = gesture.get();
    // An interrupted drag settles back without committing. In any other phase it only records the
    // end.
    if (next.phase == ReorderGesture::Phase::dragging) {
        next.died();
        settleBack(next);
        return;
    }
    next.died();
    if (!(next == gesture.get())) {
        gesture.set(next);
    }
}

void EditorReorder::cancel() {
    // Takes the commit out and clears it before running it, so a commit that calls `cancel()`
    // again cannot run twice. It runs while `id` and `layout` still describe the drag.
    std::function<void()> commit = std::move(pending_);
    pending_ = nullptr;
    if (commit) {
        commit();
    }
    generation_.next();
    motionEnd_.cancel();
    removeMonitors();
    ReorderGesture next = gesture.get();
    next.reset();
    // Each published value is set only when it differs, so a second `cancel()` publishes nothing.
    if (!(next == gesture.get())) {
        gesture.set(next);
    }
    if (id.get()) {
        id.set(std::nullopt);
    }
    if (layout.get()) {
        layout.set(std::nullopt);
    }
    if (!(translation.get() == Size{})) {
        translation.set(Size{});
    }
    number.reset();
}

void EditorReorder::removeMonitors() {
    if (escMonitor_) {
        keys_.removeMonitor(*escMonitor_);
        escMonitor_.reset();
    }
    if (resignObserver_) {
        keys_.removeObserver(*resignObserver_);
        resignObserver_.reset();
    }
}

double EditorReorder::offset(int index) const {
    // An index outside the offsets has offset 0.
    auto at = [index](const std::vector<double>& offsets) {
        return index >= 0 && static_cast<std::size_t>(index) < offsets.size()
                   ? offsets[static_cast<std::size_t>(index)]
                   : 0.0;
    };
    if (gesture.get().isActive() && layout.get()) {
        const ReorderLayout& lifted = *layout.get();
        // The lifted place itself sits at its landing offset. The other places take the layout's
        // offsets.
        if (lifted.origin && *lifted.origin == index) {
            return lifted.landingOffset();
        }
        return at(lifted.offsets());
    }
    // With no active drag, only an incoming payload shifts the places.
    return incoming.get() ? at(incoming.get()->offsets()) : 0;
}

bool EditorReorder::isLifted(const UUID& place, bool reduceMotion) const {
    if (!id.get() || *id.get() != place) {
        return false;
    }
    // Under Reduce Motion a place that is settling is already drawn at rest.
    return !(gesture.get().phase == ReorderGesture::Phase::settling && reduceMotion);
}

bool EditorReorder::showsRemoveBand() const {
    const auto phase = gesture.get().phase;
    if (phase != ReorderGesture::Phase::dragging && phase != ReorderGesture::Phase::removing) {
        return false;
    }
    // The band shows while the layout has no target among the places, which includes having no
    // layout at all.
    return !layout.get() || !layout.get()->target;
}

bool EditorReorder::isOutside() const {
    return gesture.get().phase == ReorderGesture::Phase::dragging &&
           (!layout.get() || !layout.get()->target);
}

std::optional<int> EditorReorder::updateIncoming(double x, const std::vector<Rect>& frames) {
    // An empty row is measured from x 0.
    const double rowStart = frames.empty() ? 0 : frames.front().minX();
    const bool had = incoming.get().has_value();
    ReorderLayout next =
        had ? *incoming.get() : ReorderLayout(widths(frames), spacing, std::nullopt, incomingWidth);
    // A layout built for a different number of frames is rebuilt from scratch.
    if (next.widths.size() != frames.size()) {
        next = ReorderLayout(widths(frames), spacing, std::nullopt, incomingWidth);
    }
    const bool changed = next.update(x - rowStart, true);
    // Nothing is published when neither the target nor the widths changed.
    if (had && !changed && next.widths == incoming.get()->widths) {
        return next.target;
    }
    // The first appearance of the payload gets no haptic; later target changes do.
    if (had) {
        haptic();
    }
    animation = reorderCurve();
    incoming.set(next);
    return next.target;
}

void EditorReorder::setIncoming(std::optional<int> target, const std::vector<Rect>& frames) {
    // Placing the payload directly skips the animation.
    animation = DesignTokens::Curve::instant();
    incoming.set(ReorderLayout(widths(frames), spacing, std::nullopt, incomingWidth).with(target));
}

void EditorReorder::endIncoming(bool animated) {
    if (!incoming.get()) {
        return;
    }
    // Removes the incoming payload, animated with the reorder curve or instantly.
    animation = animated ? reorderCurve() : DesignTokens::Curve::instant();
    incoming.set(std::nullopt);
}

}  // namespace vz
