#pragma once

#include <QWidget>

#include "core/design/ZezizIdu.hpp"
#include "core/onboarding/OnboardingFlow.hpp"

namespace vz {

// Where the welcome flow stands: one capsule per step, the current one long and in the accent,
// the others dots in the line colour. Assistive technology reads it as "Step N of 4".
class StepIndicator final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double spacing = DesignTokens::ZezizIdu::Spacing::xs;

    explicit StepIndicator(QWidget* parent = nullptr);

    void set(const OnboardingFlow& flow, const DesignTokens::ZezizIdu::Colors& colors);
    OnboardingStep step() const { return step_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    OnboardingStep step_;
    DesignTokens::ZezizIdu::Colors colors_ = DesignTokens::ZezizIdu::Colors::light();
};

}  // namespace vz
