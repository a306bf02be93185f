#pragma once

#include <functional>

#include "ui/strip/StripStack.hpp"

namespace vz {

class StripMessage;
class StripSmallButton;

// In place of the row while Accessibility is not allowed: a one-line explanation and a button
// that opens the Accessibility pane of the system's privacy settings. The row never checks trust;
// it goes when the strip model reports trust.
class StripPermissionRow final : public StripStack {
    Q_OBJECT
  public:
    explicit StripPermissionRow(std::function<void()> openSettings, QWidget* parent = nullptr);

    StripMessage* message() const { return message_; }
    StripSmallButton* button() const { return button_; }

    static constexpr const char* buttonTitle = "Open Settings";
    static constexpr const char* buttonLabel = "Open Accessibility Settings";
    static constexpr const char* buttonHint =
        "Opens Privacy & Security > Accessibility in System Settings.";

  protected:
    void environmentChanged() override;

  private:
    std::function<void()> openSettings_;
    StripMessage* message_ = nullptr;
    StripSmallButton* button_ = nullptr;
};

}  // namespace vz
