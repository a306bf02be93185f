/*
 * A padded vertical column over a rounded surface. It repaints its whole rectangle with the stored
 * radius and colours whenever `setColors` changes them.
 */
#include "ui/onboarding/WelcomeBox.hpp"

#include <QPainter>

#include "ui/onboarding/WelcomeSurface.hpp"

namespace vz {

WelcomeBox::WelcomeBox(double radius, double padding, QWidget* parent)
    : QWidget(parent), radius_(radius), column_(new QVBoxLayout(this)) {
    // The padding is truncated to whole pixels: 12.5 gives margins of 12.
    const int inset = static_cast<int>(padding);
    column_->setContentsMargins(inset, inset, inset, inset);
    column_->setSpacing(0);
}

void WelcomeBox::setColors(const DesignTokens::ZezizIdu::Colors& colors) {
    colors_ = colors;
    update();
}

void WelcomeBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    WelcomeSurface::paint(p, QRectF(rect()), radius_, colors_.surface, colors_.line);
}

}  // namespace vz
