#include "app/StripArranger.hpp"

#include "core/strip/StripModel.hpp"
#include "core/suggestions/Suggester.hpp"

namespace vz {

StripArranger::StripArranger(StripModel& model, MainLoop& loop, const Clock& clock)
    : model_(model), loop_(loop), clock_(clock) {}

StripArranger::~StripArranger() = default;

void StripArranger::changed() {
    if (onStateChanged) {
        onStateChanged();
    }
}

void StripArranger::offer(const ArrangeUndo& undo) {
    toast.undo.set(undo);
    toast.syncText();
    startUndoExpiry();
    changed();
}

void StripArranger::startUndoExpiry() {
    expiry_.cancel();
    expiry_ = loop_.schedule(undoExpiry, [this] { clearUndo(); });
}

void StripArranger::clearUndo() {
    expiry_.cancel();
    if (toast.undo.get()) {
        toast.undo.set(std::nullopt);
        toast.syncText();
        changed();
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

void StripArranger::reset() {
    clearUndo();
}

}  // namespace vz
