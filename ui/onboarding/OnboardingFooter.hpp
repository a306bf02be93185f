#pragma once

#include <QWidget>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/onboarding/OnboardingFlow.hpp"
#include "ui/onboarding/WelcomeContext.hpp"

class QHBoxLayout;

namespace vz {

class WindowButton;

// The welcome window's footer: the current step's buttons, the leading ones at the left edge and
// the trailing ones at the right. "Set Up Later" on the first two pages is a borderless accent
// button; the others are window buttons, the prominent one the default. Skip, later and done end
// the flow; next and open-strip go forward; back goes back.
class OnboardingFooter final : public QWidget {
    Q_OBJECT
  public:
    OnboardingFooter(const WelcomeContext& context, QWidget* parent = nullptr);

    // The buttons as drawn, left to right, with their actions.
    const std::vector<std::pair<OnboardingFlow::FooterAction, WindowButton*>>& buttons() const {
        return buttons_;
    }
    void refresh();

  private:
    WelcomeContext context_;
    QHBoxLayout* row_;
    std::vector<std::pair<OnboardingFlow::FooterAction, WindowButton*>> buttons_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
