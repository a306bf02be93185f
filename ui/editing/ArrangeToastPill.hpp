#pragma once

#include <vector>

#include "core/base/Subscription.hpp"
#include "core/editing/ToastHold.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

struct ArrangeToast;
class RemoveFooterHint;
class StripChrome;
class StripSmallButton;

// The undo pill under the strip: on the toast's glass, the line saying what changed ("Moved
// “Print”") and an Undo button, or "Release to remove" while a dragged button is headed for
// removal. It follows the toast's text; it says nothing to assistive technology while the toast
// offers nothing. The pointer on the pill and keyboard focus on its Undo button are reported
// through the toast's `holdChanged`, so the offer stays while either lasts; the Undo button's click
// is announced by `undoRequested`. The toast must outlive the pill.
class ArrangeToastPill final : public StripWidget {
    Q_OBJECT
  public:
    static constexpr const char* undoTitle = "Undo";
    static constexpr const char* undoTooltip = "Undo (\u2318Z while editing)";
    static constexpr const char* undoHint = "Puts the strip back as it was before this change.";
    // Between the line and the button, and before the line.
    static constexpr double spacing = 8;
    static constexpr double leadingInset = 6;

    explicit ArrangeToastPill(ArrangeToast& toast, QWidget* parent = nullptr);
    ~ArrangeToastPill() override;

    const QString& text() const;
    // Whether the removal hint shows instead of the line and the button.
    bool showsRemoveHint() const;
    StripSmallButton* undoButton() const { return button_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    void undoRequested();

  protected:
    void environmentChanged() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Row;

    void refresh();
    void reportHold(ToastHold::Reason reason, bool on);

    ArrangeToast& toast_;
    StripChrome* chrome_ = nullptr;
    Row* row_ = nullptr;
    RemoveFooterHint* hint_ = nullptr;
    bool hovered_ = false;
    bool focused_ = false;
    StripSmallButton* button_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
