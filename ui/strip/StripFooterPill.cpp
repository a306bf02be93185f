/*
 * Chooses and builds the single face of the footer pill. It shows a suggestion card when the
 * centre has one and the toast offers no undo, and the toast's face otherwise. The constructor
 * subscribes to the centre's card, so each change rebuilds the pill through refresh; the owner
 * calls refresh after the toast changes. The card's buttons reach signals or calls on the centre
 * through guarded lambdas. The pill resizes to whichever face it shows.
 */
#include "ui/strip/StripFooterPill.hpp"

#include "core/suggestions/Suggester.hpp"
#include "core/suggestions/SuggestionCenter.hpp"
#include "ui/suggestions/SuggestionCardView.hpp"

namespace vz {

StripFooterPill::StripFooterPill(SuggestionCenter* suggest, Toast toast, const Clock& clock,
                                 QWidget* parent)
    : StripWidget(parent), suggest_(suggest), toast_(std::move(toast)), clock_(clock) {
    // Without a centre there is no subscription, and the pill only ever shows the toast face.
    if (suggest_ != nullptr) {
        cardSubscription_ =
            suggest_->card.subscribe([this](const std::optional<Suggestion>&) { refresh(); });
    }
    refresh();
}

StripFooterPill::~StripFooterPill() = default;

void StripFooterPill::refresh() {
    const bool canUndo = toast_.canUndo && toast_.canUndo();
    const bool hasCard = suggest_ != nullptr && suggest_->card.get().has_value();
    // The card is rebuilt on every refresh, even for the same suggestion. The old card is hidden
    // and deleted later.
    if (card_) {
        card_->hide();
        card_->deleteLater();
        card_ = nullptr;
    }
    // An offered undo wins over a card.
    if (hasCard && !canUndo) {
        face_ = Face::card;
        if (toastFace_) {
            toastFace_->hide();
        }
        // A copy of the suggestion, so the card is built from its value at this moment.
        const Suggestion suggestion = *suggest_->card.get();
        // The handlers hold a QPointer, so a click that arrives after the pill is gone does
        // nothing.
        QPointer<StripFooterPill> self(this);
        auto add = [self] {
            if (self) {
                Q_EMIT self->addRequested();
            }
        };
        auto notNow = [self] {
            if (self && self->suggest_ != nullptr) {
                self->suggest_->notNow(self->clock_.now());
            }
        };
        // Whether the suggestion is a tip is fixed when the card is built. A tip asks the owner to
        // stop tips, while a suggestion is turned down for good here.
        auto never = [self, tip = suggestion.isTip()] {
            if (!self) {
                return;
            }
            if (tip) {
                Q_EMIT self->stopTipsRequested();
            } else {
                self->never();
            }
        };
        auto hold = [self](bool held) {
            if (self && self->suggest_ != nullptr) {
                self->suggest_->setHeld(held);
            }
        };
        card_ = new SuggestionCardView(suggestion, this);
        connect(card_, &SuggestionCardView::accepted, this, add);
        connect(card_, &SuggestionCardView::postponed, this, notNow);
        connect(card_, &SuggestionCardView::declined, this, never);
        connect(card_, &SuggestionCardView::holdChanged, this, hold);
        card_->setAppearance(environment().appearance);
        card_->move(0, 0);
        card_->show();
        resize(card_->size());
    } else {
        face_ = Face::toast;
        // The toast face is built once and then reused. If the toast makes none, an empty widget
        // with an empty accessible name takes its place.
        if (!toastFace_) {
            if (toast_.makeFace) {
                toastFace_ = toast_.makeFace(this);
            }
            if (!toastFace_) {
                toastFace_ = new QWidget(this);
                toastFace_->setAccessibleName(QString());
            }
        }
        toastFace_->move(0, 0);
        toastFace_->show();
        // expandedTo turns an invalid size hint with negative sides into zero.
        resize(toastFace_->sizeHint().expandedTo(QSize(0, 0)));
    }
    updateGeometry();
}

void StripFooterPill::never() {
    if (suggest_ == nullptr) {
        return;
    }
    const auto card = suggest_->card.get();
    // Does nothing unless a card is shown.
    if (!card) {
        return;
    }
    // Records the card's key in the centre's state and saves it before the card is dismissed.
    suggest_->state.modify([&](SuggestState& state) { Suggester::never(card->key, state); });
    suggest_->saveState();
    suggest_->dismiss();
}

QSize StripFooterPill::sizeHint() const {
    if (face_ == Face::card && card_) {
        return card_->sizeHint();
    }
    return toastFace_ ? toastFace_->sizeHint().expandedTo(QSize(0, 0)) : QSize(0, 0);
}

void StripFooterPill::environmentChanged() {
    // Only the card takes the new appearance; the toast face is left as its maker built it.
    if (card_) {
        card_->setAppearance(environment().appearance);
    }
}

}  // namespace vz
