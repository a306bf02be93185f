// Suggestion cards on the strip.
#include "app/StripArranger.hpp"
#include "app/StripPanelController.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/Suggester.hpp"

namespace vz {

void StripPanelController::openSuggestionCard(const Suggestion& suggestion, bool autoAdd) {
    requireMainThread(services_.loop, "StripPanelController::openSuggestionCard");
    StripModel& m = *model_;
    SuggestionCenter* suggest = m.suggest();
    if (suggest == nullptr) {
        return;
    }
    const bool userOpened = isOpen() && !perfForceHide && !cardOpened_;
    show(true);
    if (!isOpen()) {
        return;  // a paused app, no display, an app covering it: the card is dropped
    }
    const bool opened = !userOpened;
    if (opened != cardOpened_) {
        cardOpened_ = opened;
        updateClickOutsideMonitor();
        updateKeyMonitors();
    }
    if (autoAdd && !suggestion.swap) {
        const std::optional<ArrangeUndo> undo = m.applySuggestion(suggestion);
        if (!undo) {
            return;
        }
        const Date date = services_.clock.now();
        suggest->state.modify([&](SuggestState& state) {
            Suggester::noteShown(state, date);
            state.notNowStreak = 0;
        });
        suggest->saveState();
        arranger_->offer(*undo);
        return;
    }
    suggest->show(suggestion, services_.clock.now());
    std::string text = suggestion.accessibilityLabel();
    if (userOpened) {
        text += suggestion.isTip() ? tipKeysHint : cardKeysHint;
    }
    if (announce) {
        announce(text, cardAnnouncementPriority);
    }
}

void StripPanelController::acceptCard() {
    StripModel& m = *model_;
    SuggestionCenter* suggest = m.suggest();
    if (suggest == nullptr || !suggest->card.get()) {
        return;
    }
    const Suggestion card = *suggest->card.get();
    if (card.isTip()) {
        suggest->dismiss();
        return;
    }
    suggest->state.modify([](SuggestState& state) { state.notNowStreak = 0; });
    suggest->saveState();
    suggest->dismiss();
    if (const std::optional<ArrangeUndo> undo = m.applySuggestion(card)) {
        arranger_->offer(*undo);
        return;
    }
    m.setNotice("\u201C" + card.title() + "\u201D could not be added; the strip changed.");
    m.clearNoticeExtras();
}

void StripPanelController::suggestionChanged() {
    updateClickOutsideMonitor();
    scheduleRelayout();
}

}  // namespace vz
