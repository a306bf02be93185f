/*
 * Draws one capsule per onboarding step, centred in the widget. The current step's capsule is
 * wider and drawn in the accent colour; the others are dots in the line colour. `set` takes the
 * step and colours from the flow, sets the accessible name to the flow's progress text, and asks
 * for a repaint.
 */
#include "ui/onboarding/StepIndicator.hpp"

#include <QPainter>
#include <cmath>

#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

using W = DesignTokens::ZezizIdu::Welcome;

// With four steps this is dotCurrentWidth + 3 × dotSize + 3 × spacing: one long capsule, three
// dots and the gaps between them.
double rowWidth() {
    const auto count = static_cast<double>(OnboardingStep::allCases().size());
    return W::dotCurrentWidth + (count - 1) * W::dotSize + (count - 1) * StepIndicator::spacing;
}

}  // namespace

StepIndicator::StepIndicator(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StepIndicator::set(const OnboardingFlow& flow, const DesignTokens::ZezizIdu::Colors& colors) {
    step_ = flow.step;
    colors_ = colors;
    setAccessibleName(QString::fromStdString(flow.progressText()));
    update();
}

QSize StepIndicator::sizeHint() const {
    // The width is rounded up so a fractional row is never cut. The height is one dot.
    return QSize(static_cast<int>(std::ceil(rowWidth())), static_cast<int>(W::dotSize));
}

void StepIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // The row is centred both ways using the same rowWidth as sizeHint, so a larger widget only
    // adds margins.
    double x = (width() - rowWidth()) / 2;
    const double y = (height() - W::dotSize) / 2;
    for (OnboardingStep::Value step : OnboardingStep::allCases()) {
        const bool current = step == step_;
        const double w = current ? W::dotCurrentWidth : W::dotSize;
        p.setBrush(QtColors::color(current ? colors_.accent : colors_.line));
        // The corner radius is half the dot, which rounds the ends fully. A dot becomes a circle
        // and the current step a capsule.
        p.drawRoundedRect(QRectF(x, y, w, W::dotSize), W::dotSize / 2, W::dotSize / 2);
        x += w + spacing;
    }
}

}  // namespace vz
