#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/onboarding/OnboardingFlow.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "ui/onboarding/WelcomeContext.hpp"

namespace vz {

class OnboardingFooter;
class StepIndicator;
class WindowButton;

// The whole content of the welcome window, 640 × 530 whatever the page: the step indicator, the
// current step's page and the footer, centred together on the window's canvas. A change of step
// replaces the page with a short slide and fade (a cross-fade under Reduce Motion). Return
// presses the page's default button. It keeps nothing of its own: it draws the onboarding model
// and the strip model and sends every action back to them.
class OnboardingView final : public QWidget {
    Q_OBJECT
  public:
    // The slide of a page that comes or goes.
    static constexpr double pageOffset = 8;

    OnboardingView(OnboardingModel& model, StripModel& strip, DisplaySettings* display,
                   QWidget* parent = nullptr);
    ~OnboardingView() override;

    const WelcomeLook& look() const { return context_.look; }
    // The page shown now, and the step it is for.
    QWidget* page() const { return page_; }
    OnboardingStep pageStep() const { return pageStep_; }
    // Whether a page change is still running.
    bool isChangingPage() const { return leaving_ != nullptr; }
    StepIndicator* indicator() const { return indicator_; }
    OnboardingFooter* footer() const { return footer_; }
    // The button Return presses now; none when there is none.
    WindowButton* defaultButton() const;
    // Tells assistive technology (the status of a sample command).
    void announce(const QString& text);
    // Ends a running page change at once (pictures).
    void finishPageChange();

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Stage;

    void build();
    QWidget* makePage(OnboardingStep step);
    void showStep(OnboardingStep step, bool animated);
    void placePages(double progress);
    void lookChanged();

    WelcomeContext context_;
    StepIndicator* indicator_ = nullptr;
    QWidget* stage_ = nullptr;
    QPointer<QWidget> page_;
    QPointer<QWidget> leaving_;
    OnboardingStep pageStep_;
    double progress_ = 1;
    bool slides_ = true;
    OnboardingFooter* footer_ = nullptr;
    std::vector<Subscription> subscriptions_;
    std::optional<DisplaySettings::ObserverId> displayObserver_;
};

}  // namespace vz
