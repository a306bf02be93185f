/*
 * Turns the suggestion center's card into strip behaviour. `open` works out whether the user or
 * the card opened the strip, then either shows the card or, for an automatic add, applies the
 * suggestion and offers an undo through the arranger. `accept`, `notNow`, `recheck` and
 * `frontmostChanged` act on whatever card the center currently holds. `opened_` is the only state
 * kept here, and each change to it is reported through the host's `cardKeysChanged`, so the
 * controller can take or release the keys.
 */
#include "app/StripPanelCard.hpp"

#include "app/StripArranger.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/Suggester.hpp"

namespace vz {

StripPanelCard::StripPanelCard(StripModel& model, StripArranger& arranger, const Clock& clock,
                               const StripPanelState& state, Host& host)
    : model_(model), arranger_(arranger), clock_(clock), state_(state), host_(host) {}

void StripPanelCard::open(const Suggestion& suggestion, bool autoAdd) {
    SuggestionCenter* suggest = model_.suggest();
    if (suggest == nullptr) {
        return;
    }
    // Read before `host_.show`, which opens the strip and clears `opened_`. The user opened the
    // strip only when it was already open, not hidden for perf, and no earlier card had opened it.
    const bool userOpened = state_.isOpen() && !state_.perfForceHide && !opened_;
    host_.show(true);
    if (!state_.isOpen()) {
        return;  // a paused app, no display, an app covering it: the card is dropped
    }
    // A card that found the strip closed, or that follows a card which opened it, counts as having
    // opened it.
    const bool opened = !userOpened;
    if (opened != opened_) {
        opened_ = opened;
        host_.cardKeysChanged();
    }
    if (autoAdd && !suggestion.swap) {
        const std::optional<ArrangeUndo> undo = model_.applySuggestion(suggestion);
        // A failed automatic add shows nothing and leaves the suggestion state untouched.
        if (!undo) {
            return;
        }
        const Date date = clock_.now();
        suggest->state.modify([&](SuggestState& state) {
            Suggester::noteShown(state, date);
            state.notNowStreak = 0;
        });
        suggest->saveState();
        arranger_.offer(*undo);
        return;
    }
    suggest->show(suggestion, clock_.now());
    std::string text = suggestion.accessibilityLabel();
    if (userOpened) {
        // The key hint is added only when the user opened the strip, the one case in which the
        // card can take the keys.
        text += suggestion.isTip() ? tipKeysHint : cardKeysHint;
    }
    host_.announce(text, announcementPriority);
}

void StripPanelCard::accept() {
    SuggestionCenter* suggest = model_.suggest();
    if (suggest == nullptr || !suggest->card.get()) {
        return;
    }
    // Copied before `dismiss`, which takes the center's card away.
    const Suggestion card = *suggest->card.get();
    if (card.isTip()) {
        suggest->dismiss();
        return;
    }
    suggest->state.modify([](SuggestState& state) { state.notNowStreak = 0; });
    suggest->saveState();
    suggest->dismiss();
    if (const std::optional<ArrangeUndo> undo = model_.applySuggestion(card)) {
        arranger_.offer(*undo);
        return;
    }
    model_.setNotice("\u201C" + card.title() + "\u201D could not be added; the strip changed.");
    model_.clearNoticeExtras();
}

void StripPanelCard::notNow() {
    if (SuggestionCenter* suggest = model_.suggest()) {
        suggest->notNow(clock_.now());
    }
}

void StripPanelCard::recheck() {
    SuggestionCenter* suggest = model_.suggest();
    if (suggest != nullptr && suggest->card.get() && gate_) {
        if (const auto gate = gate_()) {
            suggest->recheck(*gate);
        }
    }
}

void StripPanelCard::frontmostChanged() {
    SuggestionCenter* suggest = model_.suggest();
    if (suggest == nullptr) {
        return;
    }
    if (const auto& card = suggest->card.get()) {
        const auto& target = model_.target().get();
        const std::optional<std::string> bundleID =
            target ? target->bundleID : std::optional<std::string>();
        // A missing target, or a target without a bundle ID, also dismisses the card.
        if (!bundleID || *bundleID != card->key.bundleID) {
            suggest->dismiss();
        }
    }
}

bool StripPanelCard::shown() const {
    SuggestionCenter* suggest = model_.suggest();
    return suggest != nullptr && suggest->card.get().has_value();
}

void StripPanelCard::clearOpened() {
    opened_ = false;
    host_.cardKeysChanged();
}

bool StripPanelCard::takesKeys() const {
    // Every condition must hold: an undo offer, editing, dragging or an open search panel takes
    // the keys first.
    return state_.isOpen() && !state_.perfForceHide && !opened_ && shown() &&
           !arranger_.toast.canUndo() && !arranger_.isEditing() && !arranger_.isDragging() &&
           !state_.searchOpen;
}

}  // namespace vz
