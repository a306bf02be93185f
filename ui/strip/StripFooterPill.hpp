#pragma once

#include <QPointer>
#include <functional>

#include "core/base/Clock.hpp"
#include "core/base/Subscription.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

class SuggestionCenter;
class SuggestionCardView;

// The one small pill under the strip: the undo toast of arranging while it offers an undo,
// otherwise the suggestion card (or shortcut tip) the suggestion centre shows, otherwise the toast
// face with nothing to undo (the panel keeps the footer hidden then). It keeps no timer: the card
// expires in the centre, the toast in the arranger.
class StripFooterPill final : public StripWidget {
    Q_OBJECT
  public:
    // The arranger's toast, as far as the pill needs it.
    struct Toast {
        // Whether the toast offers an undo now.
        std::function<bool()> canUndo;
        // Builds the toast's face (its text and Undo button) in the parent; none: an empty face.
        std::function<QWidget*(QWidget* parent)> makeFace;
    };
    enum class Face { card, toast };

    // `suggest` may be absent (no suggestions); it and the clock (the date of "Not Now") must
    // outlive the pill.
    StripFooterPill(SuggestionCenter* suggest, Toast toast, const Clock& clock,
                    QWidget* parent = nullptr);
    ~StripFooterPill() override;

    // Shows what the toast and the centre offer now (the centre's changes are followed; the
    // owner calls this after the toast changed).
    void refresh();
    Face face() const { return face_; }
    SuggestionCardView* card() const { return card_; }
    QWidget* toastFace() const { return toastFace_; }
    // "Never for This" of a suggestion: never suggest it again, save, hide the card.
    void never();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    // The card's add button.
    void addRequested();
    // A tip's "Stop Tips".
    void stopTipsRequested();

  protected:
    void environmentChanged() override;

  private:
    SuggestionCenter* suggest_;
    Toast toast_;
    const Clock& clock_;
    Face face_ = Face::toast;
    QPointer<SuggestionCardView> card_;
    QPointer<QWidget> toastFace_;
    Subscription cardSubscription_;
};

}  // namespace vz
