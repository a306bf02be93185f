#pragma once

#include <QWidget>
#include <vector>

#include "core/base/Subscription.hpp"
#include "ui/onboarding/WelcomeContext.hpp"

class QVBoxLayout;

namespace vz {

class WindowButton;
class WelcomeStatus;

// The access page: why the program needs the desktop's accessibility support, the note after an
// update or of a repair, what it does and never does with it, the button that turns it on, and
// where the wait stands. It moves on by itself once access is seen (the model decides).
class AccessPage final : public QWidget {
    Q_OBJECT
  public:
    AccessPage(const WelcomeContext& context, QWidget* parent = nullptr);

    // "Open Accessibility Settings…"; offered in a repair too.
    WindowButton* button() const { return button_; }
    // None in a repair.
    WelcomeStatus* status() const { return status_; }

  private:
    void refresh();

    WelcomeContext context_;
    QVBoxLayout* column_;
    WindowButton* button_ = nullptr;
    WelcomeStatus* status_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
