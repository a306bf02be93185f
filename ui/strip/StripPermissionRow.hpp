#pragma once

#include "ui/strip/StripStack.hpp"

namespace vz {

class StripMessage;
class StripSmallButton;

// In place of the row while Accessibility is not allowed: a one-line explanation and a button
// that asks for access (`settingsRequested`), which turns on the desktop's accessibility support.
// The row never checks trust; it goes when the strip model reports trust.
class StripPermissionRow final : public StripStack {
    Q_OBJECT
  public:
    explicit StripPermissionRow(QWidget* parent = nullptr);

    StripMessage* message() const { return message_; }
    StripSmallButton* button() const { return button_; }

    // The button asks for access, which here turns on the desktop's accessibility support.
    static constexpr const char* buttonTitle = "Turn On";
    static constexpr const char* buttonLabel = "Turn On Accessibility Support";
    static constexpr const char* buttonHint =
        "Turns on the desktop's accessibility support (assistive technologies).";

  Q_SIGNALS:
    // The button was clicked.
    void settingsRequested();

  protected:
    void environmentChanged() override;

  private:
    StripMessage* message_ = nullptr;
    StripSmallButton* button_ = nullptr;
};

}  // namespace vz
