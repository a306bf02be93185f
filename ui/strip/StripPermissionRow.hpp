#pragma once

#include "ui/strip/StripStack.hpp"

namespace vz {

class StripMessage;
class StripSmallButton;

// In place of the row while Accessibility is not allowed: a one-line explanation and a button
// that asks for the Accessibility pane of the system's privacy settings (`settingsRequested`).
// The row never checks trust; it goes when the strip model reports trust.
class StripPermissionRow final : public StripStack {
    Q_OBJECT
  public:
    explicit StripPermissionRow(QWidget* parent = nullptr);

    StripMessage* message() const { return message_; }
    StripSmallButton* button() const { return button_; }

    static constexpr const char* buttonTitle = "Open Settings";
    static constexpr const char* buttonLabel = "Open Accessibility Settings";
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
