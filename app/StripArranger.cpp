/*
 * Coordinates the arranger's four parts and answers their questions through the Host interfaces. A
 * pointer release turns the drag's outcome into a pending Drop. startHandOver then either commits
 * that drop at once, when no overlay is active, or sets settling_ and leaves the hand-over to
 * commit it later through commitPending. commitPending resolves the drop against the current
 * button IDs and target, and apply writes the edit to the model's stores and hands an undo offer
 * to the undo part. While settling_ is set, pointer events are swallowed and edit keys can only
 * cancel.
 */
#include "app/StripArranger.hpp"

#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

namespace {

// The toast text is built from a prefix, the button's name and the closing quote, with typographic
// quotation marks.
constexpr const char* movedPrefix = "Moved \u201C";
constexpr const char* removedPrefix = "Removed \u201C";
constexpr const char* closingQuote = "\u201D";

}  // namespace

// Every member the parts take by reference (toast, edit, overlay, lifting, generation_) is
// declared before undo_, editMode_, drag_ and handOver_, so it is already constructed when they
// are.
StripArranger::StripArranger(StripModel& model, MainLoop& loop, const Clock& clock)
    : model_(model),
      loop_(loop),
      undo_(model, loop, clock, toast, [this] { changed(); }),
      editMode_(model, edit, *this),
      drag_(model, overlay, toast, lifting, generation_, *this),
      handOver_(model, loop, clock, overlay, lifting, generation_, *this) {}

StripArranger::~StripArranger() {
    // Ended in the destructor body, before any member is destroyed, so guarded callbacks stop
    // before the parts they call into go away.
    lifetime_.end();
}

void StripArranger::changed() {
    if (onStateChanged) {
        onStateChanged();
    }
}

void StripArranger::step(const std::string& name) {
    if (onDropStep) {
        onDropStep(name);
    }
}

void StripArranger::haptic(HapticPerformer::Pattern pattern) {
    if (haptics) {
        haptics->perform(pattern);
    }
}

bool StripArranger::motionReduced() const {
    // An empty reduceMotion function counts as motion not reduced.
    return reduceMotion && reduceMotion();
}

void StripArranger::lifted(double seconds) {
    if (onLift) {
        onLift(seconds);
    }
}

void StripArranger::draggedFrame(double seconds) {
    if (onDragFrame) {
        onDragFrame(seconds);
    }
}

void StripArranger::handOverStep(const std::string& name, double milliseconds) {
    if (onHandOverStep) {
        onHandOverStep(name, milliseconds);
    }
}

std::optional<std::string> StripArranger::currentTarget() const {
    const auto& target = model_.target().get();
    return target ? target->bundleID : std::nullopt;
}

std::vector<std::string> StripArranger::buttonIDs() const {
    std::vector<std::string> ids;
    for (const ArrangeSlot& slot : model_.arrangementSlots()) {
        ids.push_back(slot.buttonID);
    }
    return ids;
}

// ---- The pointer ---------------------------------------------------------------------------

bool StripArranger::mouseDown(Point point, bool command) {
    // While a drop settles, presses are still reported as taken, so the button under the pointer
    // is not pressed during the hand-over.
    if (settling_) {
        return true;
    }
    // A press the drag part declines falls through to the button; only a press it takes reports a
    // state change.
    if (!drag_.mouseDown(point, command)) {
        return false;
    }
    changed();
    return true;
}

void StripArranger::mouseDragged(Point point, double distanceFromStrip) {
    if (settling_) {
        return;
    }
    drag_.mouseDragged(point, distanceFromStrip);
}

void StripArranger::mouseUp(Point) {
    if (!drag_.isActive() || settling_) {
        return;
    }
    // The order is captured before the release is processed; both the Drop and the order the
    // hand-over expects are computed from it.
    const std::vector<std::string> ids = buttonIDs();
    const StripArrangerDrag::Release release = drag_.mouseUp();
    const StripDragSession::Outcome& outcome = release.outcome;
    using Kind = StripDragSession::Outcome::Kind;
    switch (outcome.kind) {
        case Kind::tapped:
            step("outcome.tapped");
            break;
        case Kind::move:
            step("outcome.move");
            break;
        case Kind::remove:
            step("outcome.remove");
            break;
        case Kind::none:
            step("outcome.none");
            break;
    }
    // The remove hint is cleared for every outcome except removal, which keeps it until
    // handOverFinished clears it.
    if (outcome.kind != Kind::remove && toast.removeHint.get()) {
        toast.removeHint.set(false);
    }
    const std::optional<std::string> target = currentTarget();
    switch (outcome.kind) {
        case Kind::remove:
            haptic(HapticPerformer::Pattern::levelChange);
            // Removal passes a landing of 0, while a move passes the release's landing. The second
            // argument is the order the hand-over waits for in the rebuilt row.
            startHandOver(Drop::remove(outcome.index, ids, target),
                          Drop::removedOrder(ids, outcome.index), 0);
            break;
        case Kind::move:
            haptic(HapticPerformer::Pattern::levelChange);
            startHandOver(Drop::move(outcome.index, outcome.to, ids, target),
                          Drop::movedOrder(ids, outcome.index, outcome.to), release.landing);
            break;
        case Kind::none:
            // With no change, a hand-over still runs, and it expects the unchanged order.
            startHandOver(std::nullopt, ids, 0);
            break;
        case Kind::tapped:
            // A tap only selects the button in the keyboard edit mode; no hand-over starts.
            editMode_.select(outcome.index);
            break;
    }
    changed();
}

void StripArranger::cancelDrag() {
    if (!drag_.isActive() || settling_) {
        return;
    }
    // A hand-over with no drop runs only when cancel returns true, and it expects the current
    // order.
    if (drag_.cancel()) {
        startHandOver(std::nullopt, buttonIDs(), 0);
    }
    changed();
}

// ---- The hand-over ---------------------------------------------------------------------------

void StripArranger::startHandOver(std::optional<Drop> drop, std::vector<std::string> expected,
                                  double landing) {
    pending_ = std::move(drop);
    // Without an active overlay there is nothing to animate: the drop is committed at once with
    // its toast shown, and settling_ stays false.
    if (overlay == nullptr || !overlay->isActive()) {
        commitPending(false);
        return;
    }
    settling_ = true;
    // The hand-over is told whether a change is pending and whether it removes, and is given the
    // frame rate (60 when framesPerSecond is empty).
    const bool removal = pending_ && pending_->kind.tag == Drop::Kind::Tag::remove;
    handOver_.start(pending_.has_value(), removal, std::move(expected), landing,
                    framesPerSecond ? framesPerSecond() : 60.0);
}

void StripArranger::handOverFinished() {
    if (toast.removeHint.get()) {
        toast.removeHint.set(false);
    }
    settling_ = false;
    drag_.forgetTarget();
    changed();
    // The hook may take itself away while it runs: it runs from a copy of its own.
    if (const auto hook = onHandOver) {
        hook();
    }
}

// ---- Changes ---------------------------------------------------------------------------------

bool StripArranger::commitPending(bool holdToast) {
    if (!pending_) {
        return false;
    }
    if (closed_) {
        // Whatever is left once the stores were written for the last time is dropped.
        pending_.reset();
        step("closed");
        return false;
    }
    // The drop is taken out and pending_ cleared before resolving, so a stale drop is never tried
    // again.
    const Drop drop = std::move(*pending_);
    pending_.reset();
    // An empty result means the current order or target no longer matches the drop, and nothing is
    // applied.
    const auto resolved = drop.resolve(buttonIDs(), currentTarget());
    if (!resolved) {
        step("resolve.stale");
        return false;
    }
    if (resolved->tag == Drop::Resolved::Tag::remove) {
        apply(StripArrangeEdit::Operation::remove(resolved->from), holdToast);
    } else {
        apply(StripArrangeEdit::Operation::move(resolved->from, resolved->insertion), holdToast);
    }
    return true;
}

void StripArranger::apply(const StripArrangeEdit::Operation& operation, bool holdToast) {
    if (closed_) {
        step("closed");
        return;
    }
    // Everything the undo needs is read before the edit: `before` holds the stores to restore, and
    // hotKeys holds the button hot keys as they are now.
    const std::vector<ArrangeSlot> slots = model_.arrangementSlots();
    const auto target = model_.target().get();
    if (!target) {
        step("apply.no_target");
        return;
    }
    const ProcessEnvironment* process = model_.processEnvironment();
    const ArrangeStores before = model_.rowSources();
    const std::vector<ButtonHotKey> hotKeys = model_.buttonHotKeys()->entries();
    std::optional<StripArrangeEdit::Result> result;
    // Without a process environment no edit is computed, and the step reports apply.none.
    if (process != nullptr) {
        result = StripArrangeEdit::apply(operation, slots, target->bundleID, target->name, before,
                                         model_.reservedHotKeys(), *process);
    }
    if (!result) {
        step("apply.none");
        return;
    }
    model_.replaceStores(result->stores);
    step("stored");
    const bool removal = operation.kind == StripArrangeEdit::Operation::Kind::remove;
    // For a button named X the text reads Moved “X”. When result->materialized is set, " · " and
    // the materialized notice follow.
    std::string text = removal ? removedPrefix : movedPrefix;
    text += result->name;
    text += closingQuote;
    if (result->materialized) {
        text += " \u00B7 ";
        text += StripArrangeEdit::materializedNotice;
    }
    ArrangeUndo undo{before, model_.rowSources(), std::move(text), hotKeys, std::nullopt};
    // With holdToast the offer is kept for the hand-over to show later through showKeptUndo,
    // instead of being presented now.
    if (holdToast) {
        undo_.keep(std::move(undo));
    } else {
        undo_.present(std::move(undo));
    }
    if (removal) {
        // The selection moves to a neighbour once the rebuilt row is seen.
        const int near = operation.from;
        // Posted to the main loop so the reselection runs after the rebuilt row is seen, and
        // guarded so it does nothing once the arranger is gone.
        loop_.post(lifetime_.guard([this, near] { editMode_.reselect(near); }));
    }
    changed();
}

// ---- The keyboard edit mode ------------------------------------------------------------------

void StripArranger::handle(StripEditKey key) {
    // During a drag or a settling drop, done, enter and escape cancel the drag, and every other
    // key is dropped, so the edit mode gets no key mid-gesture.
    if (drag_.isDragging() || settling_) {
        if (key == StripEditKey::done || key == StripEditKey::enter ||
            key == StripEditKey::escape) {
            cancelDrag();
        }
        return;
    }
    editMode_.handle(key);
}

// ---- The row -----------------------------------------------------------------------------------

std::optional<StripRowArrange> StripArranger::rowArrange() {
    StripRowArrange arrange;
    // The row hides while lifting is true, and the overlay's faces stand in for it.
    arrange.hidden = lifting.get();
    editMode_.describe(arrange);
    // The frames callback is guarded, so a row that calls it after the arranger is gone does
    // nothing.
    arrange.frames = lifetime_.guard([this](const std::map<int, Rect>& f) { drag_.setFrames(f); });
    return arrange;
}

// ---- Reset -------------------------------------------------------------------------------------

void StripArranger::reset() {
    // Committed first, before anything is torn down, so the drop still reaches the stores.
    commitPending(false);
    // Advancing the generation makes late completions and frames from the old gesture ignored.
    generation_.next();
    handOver_.stop();
    drag_.reset();
    if (overlay != nullptr) {
        overlay->finish();
    }
    settling_ = false;
    if (lifting.get()) {
        lifting.set(false);
    }
    if (toast.removeHint.get()) {
        toast.removeHint.set(false);
    }
    editMode_.reset();
    undo_.reset();
}

void StripArranger::close() {
    if (closed_) {
        return;
    }
    // reset() runs before closed_ is set, so its commitPending still writes the pending drop;
    // afterwards commitPending and apply stop at their closed_ checks.
    reset();
    closed_ = true;
}

}  // namespace vz
