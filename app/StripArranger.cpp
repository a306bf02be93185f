#include "app/StripArranger.hpp"

#include <algorithm>
#include <limits>

#include "core/design/Haptic.hpp"
#include "core/editing/RemoveZone.hpp"
#include "core/editing/StripArrangement.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/Suggester.hpp"

namespace vz {

namespace {

constexpr const char* movedPrefix = "Moved \u201C";
constexpr const char* removedPrefix = "Removed \u201C";
constexpr const char* closingQuote = "\u201D";

// Whether the slots' button ids equal the list, element by element.
bool sameIDs(const std::vector<ArrangeSlot>& slots, const std::vector<std::string>& ids) {
    return slots.size() == ids.size() &&
           std::equal(
               slots.begin(), slots.end(), ids.begin(),
               [](const ArrangeSlot& slot, const std::string& id) { return slot.buttonID == id; });
}

}  // namespace

StripArranger::StripArranger(StripModel& model, MainLoop& loop, const Clock& clock)
    : model_(model), loop_(loop), clock_(clock) {
    toast.holdChanged = [alive = lifetime_.token(), this](ToastHold::Reason reason, bool on) {
        if (alive.lock()) {
            toastHoldChanged(reason, on);
        }
    };
}

StripArranger::~StripArranger() {
    lifetime_.end();
    toast.holdChanged = nullptr;
    stopTicker();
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

std::vector<double> StripArranger::slotWidths(std::size_t count) const {
    std::vector<double> widths(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (auto found = frames_.find(static_cast<int>(i)); found != frames_.end()) {
            widths[i] = found->second.width;
        }
    }
    return widths;
}

// ---- The pointer ---------------------------------------------------------------------------

bool StripArranger::mouseDown(Point point, bool command) {
    if (settling_) {
        return true;
    }
    const std::vector<ArrangeSlot> slots = model_.arrangementSlots();
    std::optional<int> index;
    for (const auto& [at, frame] : frames_) {
        if (frame.contains(point)) {
            index = at;
            break;
        }
    }
    if (index && (*index < 0 || static_cast<std::size_t>(*index) >= slots.size())) {
        index.reset();
    }
    const bool movable = index && slots[static_cast<std::size_t>(*index)].isMovable();
    if (!drag_.mouseDown(index, point.x, command, isEditing(), movable)) {
        return false;
    }
    changed();
    return true;
}

void StripArranger::mouseDragged(Point point, double distanceFromStrip) {
    if (!drag_.isActive() || settling_) {
        return;
    }
    const bool outside = RemoveZone::isOutside(distanceFromStrip, drag_.isOutside());
    double t0 = perfNow();
    const std::vector<ArrangeSlot> slots = model_.arrangementSlots();
    const std::size_t n = slots.size();
    std::vector<double> mids(n, std::numeric_limits<double>::max());
    for (std::size_t i = 0; i < n; ++i) {
        if (auto found = frames_.find(static_cast<int>(i)); found != frames_.end()) {
            mids[i] = found->second.midX();
        }
    }
    const auto before = drag_.phase().kind;
    using Kind = StripDragSession::Phase::Kind;
    std::optional<ClosedRange> span;
    if (before == Kind::armed || before == Kind::dragging) {
        span = StripArrangement::span(drag_.phase().index, slots);
    }
    drag_.dragged(point.x, outside, mids, span);
    const auto layout = drag_.layout(slotWidths(n), spacing);
    if (!layout) {
        return;
    }
    if (before == Kind::armed) {
        const double t = perfNow();
        beginLift(layout->origin.value_or(drag_.phase().index), static_cast<int>(n));
        if (onLift) {
            onLift(perfNow() - t);
        }
    }
    if (overlay == nullptr || !overlay->isActive()) {
        return;
    }
    if (before != Kind::dragging) {
        t0 = perfNow();
    }
    overlay->moveLifted(drag_.translation());
    const bool outsideNow = !layout->target.has_value();
    overlay->setOutside(outsideNow);
    if (toast.removeHint.get() != outsideNow) {
        toast.removeHint.set(outsideNow);
    }
    if (!lastTarget_ || *lastTarget_ != layout->target) {
        if (lastTarget_) {
            haptic(HapticPerformer::Pattern::alignment);
        }
        lastTarget_ = layout->target;
        overlay->reflow(layout->offsets());
    }
    if (onDragFrame) {
        onDragFrame(perfNow() - t0);
    }
}

void StripArranger::beginLift(int origin, int count) {
    lastTarget_.reset();
    generation_.next();
    std::vector<Rect> collected;
    for (int i = 0; i < count; ++i) {
        if (auto found = frames_.find(i); found != frames_.end()) {
            collected.push_back(found->second);
        }
    }
    if (static_cast<int>(collected.size()) != count || overlay == nullptr) {
        return;
    }
    if (overlay->begin(collected, origin, reduceMotion())) {
        lastTarget_ = std::optional<int>(origin);
        lifting.set(true);
    }
}

void StripArranger::mouseUp(Point) {
    if (!drag_.isActive() || settling_) {
        return;
    }
    const std::vector<std::string> ids = buttonIDs();
    const auto layout = drag_.layout(slotWidths(ids.size()), spacing);
    const StripDragSession::Outcome outcome = drag_.mouseUp();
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
    if (outcome.kind != Kind::remove && toast.removeHint.get()) {
        toast.removeHint.set(false);
    }
    const std::optional<std::string> target = currentTarget();
    switch (outcome.kind) {
        case Kind::remove: {
            haptic(HapticPerformer::Pattern::levelChange);
            std::vector<std::string> expected = ids;
            if (outcome.index >= 0 && static_cast<std::size_t>(outcome.index) < expected.size()) {
                expected.erase(expected.begin() + outcome.index);
            }
            startHandOver(Drop::remove(outcome.index, ids, target), std::move(expected), 0);
            break;
        }
        case Kind::move: {
            haptic(HapticPerformer::Pattern::levelChange);
            const int count = static_cast<int>(ids.size());
            int p = std::clamp(outcome.to, 0, count);
            if (outcome.index < p) {
                --p;
            }
            std::vector<std::string> expected = ids;
            if (outcome.index >= 0 && outcome.index < count) {
                std::string moved = expected[static_cast<std::size_t>(outcome.index)];
                expected.erase(expected.begin() + outcome.index);
                p = std::clamp(p, 0, static_cast<int>(expected.size()));
                expected.insert(expected.begin() + p, std::move(moved));
            }
            startHandOver(Drop::move(outcome.index, outcome.to, ids, target), std::move(expected),
                          layout ? layout->landingOffset() : 0);
            break;
        }
        case Kind::none:
            startHandOver(std::nullopt, ids, 0);
            break;
        case Kind::tapped: {
            if (isEditing()) {
                const auto slots = model_.arrangementSlots();
                if (outcome.index >= 0 && static_cast<std::size_t>(outcome.index) < slots.size()) {
                    edit.modify([&](StripEditSession& session) {
                        session.selectedID =
                            slots[static_cast<std::size_t>(outcome.index)].buttonID;
                    });
                }
            }
            break;
        }
    }
    changed();
}

void StripArranger::cancelDrag() {
    if (!drag_.isActive() || settling_) {
        return;
    }
    const bool wasDragging = drag_.isDragging();
    drag_.cancel();
    if (toast.removeHint.get()) {
        toast.removeHint.set(false);
    }
    if (wasDragging && overlay != nullptr && overlay->isActive()) {
        haptic(HapticPerformer::Pattern::alignment);
        startHandOver(std::nullopt, buttonIDs(), 0);
    }
    changed();
}

// ---- The hand-over ---------------------------------------------------------------------------

void StripArranger::startHandOver(std::optional<Drop> drop, std::vector<std::string> expected,
                                  double landing) {
    pending_ = std::move(drop);
    if (overlay == nullptr || !overlay->isActive()) {
        commitPending(false);
        return;
    }
    settling_ = true;
    const int g = generation_.current;
    const bool hasDrop = pending_.has_value();
    const bool removal = hasDrop && pending_->kind.tag == Drop::Kind::Tag::remove;
    expected_ = std::move(expected);
    auto completion = [alive = lifetime_.token(), this, g] {
        if (alive.lock() && generation_.isCurrent(g) && handOver_) {
            handOver_->motionEnded();
        }
    };
    // The hand-over exists before the motion starts, so a motion that ends at once still counts.
    handOver_.emplace(hasDrop, !removal);
    if (!hasDrop) {
        overlay->reflow(std::vector<double>(expected_.size(), 0));
        overlay->settle(landing, completion);
    } else if (removal) {
        overlay->remove(completion);
    } else {
        overlay->settle(landing, completion);
    }
    stopTicker();
    handOverTicker_ = std::make_unique<DisplayLinkTicker>(
        loop_,
        [alive = lifetime_.token(), this, g](double) {
            if (alive.lock() && generation_.isCurrent(g)) {
                handOverTick();
            }
        },
        framesPerSecond ? framesPerSecond() : 60.0);
    handOverTicker_->start();
}

bool StripArranger::rowIsReady() const {
    return sameIDs(model_.arrangementSlots(), expected_);
}

void StripArranger::handOverTick() {
    if (!handOver_) {
        return;
    }
    const DropHandOver::Action action = handOver_->frame([this] { return rowIsReady(); });
    const double t = perfNow();
    auto record = [&](const char* name) {
        if (onHandOverStep) {
            onHandOverStep(name, (perfNow() - t) * 1000);
        }
    };
    switch (action) {
        case DropHandOver::Action::none:
            break;
        case DropHandOver::Action::commit:
            model_.rowAnimationAllowedAfter = clock_.monotonic() + quietRowAfterCommit;
            if (!commitPending(true)) {
                expected_ = buttonIDs();
            }
            if (handOver_) {
                handOver_->committed(heldUndo_.has_value());
            }
            record("commit");
            break;
        case DropHandOver::Action::unhide:
            lifting.set(false);
            record("unhide");
            break;
        case DropHandOver::Action::removeOverlay:
            if (overlay != nullptr) {
                overlay->finish();
            }
            record("overlay_end");
            break;
        case DropHandOver::Action::showToast:
            showHeldToast();
            record("toast");
            finishHandOver();
            break;
        case DropHandOver::Action::finished:
            finishHandOver();
            break;
    }
}

void StripArranger::finishHandOver() {
    if (toast.removeHint.get()) {
        toast.removeHint.set(false);
    }
    stopTicker();
    handOver_.reset();
    settling_ = false;
    lastTarget_.reset();
    changed();
    if (onHandOver) {
        onHandOver();
    }
}

void StripArranger::stopTicker() {
    if (handOverTicker_) {
        handOverTicker_->pause();
        handOverTicker_.reset();
    }
}

// ---- Changes ---------------------------------------------------------------------------------

bool StripArranger::commitPending(bool holdToast) {
    if (!pending_) {
        return false;
    }
    const Drop drop = std::move(*pending_);
    pending_.reset();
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
    std::string text = removal ? removedPrefix : movedPrefix;
    text += result->name;
    text += closingQuote;
    if (result->materialized) {
        text += " \u00B7 ";
        text += StripArrangeEdit::materializedNotice;
    }
    ArrangeUndo undo{before, model_.rowSources(), std::move(text), hotKeys, std::nullopt};
    if (holdToast) {
        heldUndo_ = std::move(undo);
    } else {
        heldUndo_.reset();
        toast.undo.set(std::move(undo));
        toast.syncText();
        startUndoExpiry();
    }
    if (removal) {
        // The selection moves to a neighbour once the rebuilt row is seen.
        const int near = operation.from;
        loop_.post([alive = lifetime_.token(), this, near] {
            if (alive.lock()) {
                edit.modify([&](StripEditSession& session) {
                    session.reselect(model_.arrangementSlots(), near);
                });
            }
        });
    }
    changed();
}

// ---- The undo offer --------------------------------------------------------------------------

void StripArranger::offer(const ArrangeUndo& undo) {
    heldUndo_.reset();
    toast.undo.set(undo);
    toast.syncText();
    startUndoExpiry();
    changed();
}

void StripArranger::showHeldToast() {
    if (!heldUndo_) {
        return;
    }
    ArrangeUndo undo = std::move(*heldUndo_);
    heldUndo_.reset();
    if (toast.removeHint.get()) {
        toast.removeHint.set(false);
    }
    toast.undo.set(std::move(undo));
    toast.syncText();
    startUndoExpiry();
    changed();
}

void StripArranger::startUndoExpiry() {
    undoTask_.cancel();
    if (toastHold_.isHeld()) {
        return;
    }
    undoTask_ = loop_.schedule(undoExpiry, [alive = lifetime_.token(), this] {
        if (alive.lock()) {
            clearUndo();
        }
    });
}

void StripArranger::clearUndo() {
    undoTask_.cancel();
    if (toast.undo.get()) {
        toast.undo.set(std::nullopt);
        toast.syncText();
        changed();
    }
}

void StripArranger::toastHoldChanged(ToastHold::Reason reason, bool on) {
    switch (toastHold_.set(reason, on)) {
        case ToastHold::Change::pause:
            undoTask_.cancel();
            break;
        case ToastHold::Change::resume:
            if (toast.undo.get()) {
                startUndoExpiry();
            }
            break;
        case ToastHold::Change::none:
            break;
    }
}

void StripArranger::undo() {
    const std::optional<ArrangeUndo> offered = toast.undo.get();
    if (!offered) {
        clearUndo();
        return;
    }
    const std::optional<ArrangeStores> restored = offered->undo(model_.rowSources());
    if (!restored) {
        clearUndo();
        return;
    }
    model_.replaceStores(*restored);
    if (auto message = model_.restoreButtonHotKeys(offered->hotKeys)) {
        model_.setNotice(*message);
        model_.clearNoticeExtras();
    }
    if (offered->suggestion) {
        if (SuggestionCenter* suggest = model_.suggest()) {
            const Date now = clock_.now();
            suggest->state.modify(
                [&](SuggestState& state) { Suggester::notNow(*offered->suggestion, state, now); });
            suggest->saveState();
        }
    }
    clearUndo();
}

// ---- The keyboard edit mode ------------------------------------------------------------------

void StripArranger::beginEditing() {
    const auto slots = model_.arrangementSlots();
    edit.modify([&](StripEditSession& session) { session.begin(slots); });
    changed();
}

void StripArranger::endEditing() {
    if (!isEditing()) {
        return;
    }
    edit.modify([](StripEditSession& session) { session.end(); });
    changed();
}

void StripArranger::handle(StripEditKey key) {
    if (drag_.isDragging() || settling_) {
        if (key == StripEditKey::done || key == StripEditKey::enter ||
            key == StripEditKey::escape) {
            cancelDrag();
        }
        return;
    }
    StripEditSession session = edit.get();
    const StripEditSession::Effect effect = session.handle(key, model_.arrangementSlots());
    if (!(session == edit.get())) {
        edit.set(session);
    }
    using Kind = StripEditSession::Effect::Kind;
    switch (effect.kind) {
        case Kind::done:
            endEditing();
            break;
        case Kind::undo:
            undo();
            break;
        case Kind::operation:
            apply(effect.operation, false);
            break;
        case Kind::nothing:
            break;
    }
}

// ---- The row -----------------------------------------------------------------------------------

std::optional<StripRowArrange> StripArranger::rowArrange() {
    StripRowArrange arrange;
    arrange.hidden = lifting.get();
    if (isEditing()) {
        const auto slots = model_.arrangementSlots();
        arrange.selected = edit.get().selectedIndex(slots);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const int index = static_cast<int>(i);
            std::vector<StripRowArrange::Action> actions;
            for (auto& [name, operation] : StripEditSession::accessibilityActions(index, slots)) {
                actions.push_back({name, [alive = lifetime_.token(), this, operation = operation] {
                                       if (alive.lock()) {
                                           apply(operation, false);
                                       }
                                   }});
            }
            if (!actions.empty()) {
                arrange.actions[index] = std::move(actions);
            }
        }
    }
    arrange.frames = [alive = lifetime_.token(), this](const std::map<int, Rect>& f) {
        if (alive.lock()) {
            frames_ = f;
        }
    };
    return arrange;
}

// ---- Reset -------------------------------------------------------------------------------------

void StripArranger::reset() {
    commitPending(false);
    generation_.next();
    stopTicker();
    handOver_.reset();
    heldUndo_.reset();
    drag_ = StripDragSession();
    if (overlay != nullptr) {
        overlay->finish();
    }
    settling_ = false;
    if (lifting.get()) {
        lifting.set(false);
    }
    lastTarget_.reset();
    if (toast.removeHint.get()) {
        toast.removeHint.set(false);
    }
    if (edit.get().isOn || edit.get().selectedID) {
        edit.modify([](StripEditSession& session) { session.end(); });
    }
    undoTask_.cancel();
    if (toast.undo.get()) {
        toast.undo.set(std::nullopt);
    }
    toast.syncText();
}

}  // namespace vz
