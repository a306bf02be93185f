#pragma once

#include <functional>
#include <vector>

#include "core/base/Subscription.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

struct ArrangeToast;
class StripChrome;
class StripSmallButton;

// The undo pill under the strip: on the toast's glass, the line saying what changed ("Moved
// “Print”") and an Undo button. It follows the toast's text; it says nothing to assistive
// technology while the toast offers nothing. The toast must outlive the pill.
class ArrangeToastPill final : public StripWidget {
    Q_OBJECT
  public:
    static constexpr const char* undoTitle = "Undo";
    static constexpr const char* undoTooltip = "Undo (\u2318Z while editing)";
    static constexpr const char* undoHint = "Puts the strip back as it was before this change.";
    // Between the line and the button, and before the line.
    static constexpr double spacing = 8;
    static constexpr double leadingInset = 6;

    ArrangeToastPill(ArrangeToast& toast, std::function<void()> undo, QWidget* parent = nullptr);
    ~ArrangeToastPill() override;

    const QString& text() const;
    StripSmallButton* undoButton() const { return button_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void environmentChanged() override;

  private:
    class Row;

    void refresh();

    ArrangeToast& toast_;
    StripChrome* chrome_ = nullptr;
    Row* row_ = nullptr;
    StripSmallButton* button_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
