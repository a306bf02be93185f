/*
 * Manages the toast's undo offer. present and offer publish an ArrangeUndo and schedule its expiry
 * on the main loop; keep and showKept hold one back and publish it later; clear and reset withdraw
 * it. The constructor routes the toast's hold reports to holdChanged, and the destructor removes
 * that route. While ToastHold reports a hold, no expiry timer runs, and a resume starts a full new
 * one. undo applies the offered change's reversal to the model's stores and then clears the offer.
 */
#include "app/StripArrangerUndo.hpp"

#include "core/strip/StripModel.hpp"
#include "core/suggestions/Suggester.hpp"

namespace vz {

StripArrangerUndo::StripArrangerUndo(StripModel& model, MainLoop& loop, const Clock& clock,
                                     ArrangeToast& toast, std::function<void()> changed)
    : model_(model), loop_(loop), clock_(clock), toast_(toast), changed_(std::move(changed)) {
    toast_.holdChanged =
        lifetime_.guard([this](ToastHold::Reason reason, bool on) { holdChanged(reason, on); });
}

StripArrangerUndo::~StripArrangerUndo() {
    // The lifetime ends before the toast's callback is dropped, so a hold report arriving during
    // teardown reaches no half-destroyed object.
    lifetime_.end();
    toast_.holdChanged = nullptr;
}

void StripArrangerUndo::offer(const ArrangeUndo& undo) {
    present(undo);
    changed_();
}

void StripArrangerUndo::present(ArrangeUndo undo) {
    // A new offer discards any change still kept back.
    kept_.reset();
    toast_.undo.set(std::move(undo));
    toast_.syncText();
    startExpiry();
}

void StripArrangerUndo::showKept() {
    if (!kept_) {
        return;
    }
    ArrangeUndo undo = std::move(*kept_);
    kept_.reset();
    // The removal hint gives way to the kept offer.
    if (toast_.removeHint.get()) {
        toast_.removeHint.set(false);
    }
    toast_.undo.set(std::move(undo));
    toast_.syncText();
    startExpiry();
    changed_();
}

void StripArrangerUndo::startExpiry() {
    // Any running countdown is cancelled first. Under a hold none is scheduled; the resume in
    // `holdChanged` calls this again for a full 5 s.
    expiry_.cancel();
    if (hold_.isHeld()) {
        return;
    }
    expiry_ = loop_.schedule(expiry, lifetime_.guard([this] { clear(); }));
}

void StripArrangerUndo::clear() {
    expiry_.cancel();
    // `changed_` runs only when an offer was actually withdrawn.
    if (toast_.undo.get()) {
        toast_.undo.set(std::nullopt);
        toast_.syncText();
        changed_();
    }
}

void StripArrangerUndo::holdChanged(ToastHold::Reason reason, bool on) {
    switch (hold_.set(reason, on)) {
        case ToastHold::Change::pause:
            expiry_.cancel();
            break;
        case ToastHold::Change::resume:
            if (toast_.undo.get()) {
                startExpiry();
            }
            break;
        case ToastHold::Change::none:
            break;
    }
}

void StripArrangerUndo::undo() {
    const std::optional<ArrangeUndo> offered = toast_.undo.get();
    if (!offered) {
        clear();
        return;
    }
    const std::optional<ArrangeStores> restored = offered->undo(model_.rowSources());
    // When the stores cannot be restored, the offer is simply withdrawn and nothing else changes.
    if (!restored) {
        clear();
        return;
    }
    model_.replaceStores(*restored);
    // A message from restoring the hot keys becomes the model's notice, without its extras.
    if (auto message = model_.restoreButtonHotKeys(offered->hotKeys)) {
        model_.setNotice(*message);
        model_.clearNoticeExtras();
    }
    // The suggestion's "Not Now" is recorded only when the model has a suggestion centre, and the
    // state is saved right away.
    if (offered->suggestion) {
        if (SuggestionCenter* suggest = model_.suggest()) {
            const Date now = clock_.now();
            suggest->state.modify(
                [&](SuggestState& state) { Suggester::notNow(*offered->suggestion, state, now); });
            suggest->saveState();
        }
    }
    clear();
}

void StripArrangerUndo::reset() {
    kept_.reset();
    expiry_.cancel();
    if (toast_.undo.get()) {
        toast_.undo.set(std::nullopt);
    }
    // The text is synced even when nothing was offered. `changed_` is not called here.
    toast_.syncText();
}

}  // namespace vz
