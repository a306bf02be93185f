/*
 * Renders a scaled-down picture of a strip of buttons. `set` stores the buttons, their states and
 * the available width, then `refit` measures each button, computes a Fit, feeds the row, lays out
 * the strip's surface off screen and asks for new geometry. `paintEvent` renders that surface into
 * this widget, centred and scaled by the fit. A change of environment also refits, since
 * measurement and theme come from it.
 */
#include "ui/onboarding/MiniStrip.hpp"

#include <QPainter>
#include <cmath>

#include "core/panel/StripLayout.hpp"
#include "ui/strip/StripChrome.hpp"
#include "ui/strip/StripRow.hpp"

namespace vz {

MiniStrip::Fit MiniStrip::fit(const std::vector<double>& widths, double available) {
    Fit fit;
    fit.cap = StripLayout::keyCap(widths, available);
    fit.stripWidth = StripLayout::stripWidth(widths, fit.cap);
    // A strip width of 1 or less uses `available` itself as the scale before the cap. For example,
    // available 300 with strip width 400 gives 0.75; with strip width 250 it gives 1.2, capped to
    // 1.
    const double scale = fit.stripWidth > 1 ? available / fit.stripWidth : available;
    fit.scale = std::min(scale, 1.0);
    return fit;
}

MiniStrip::MiniStrip(QWidget* parent)
    : StripWidget(parent),
      chrome_(std::make_unique<StripChrome>(DesignTokens::Glass::Surface::strip)),
      row_(new StripRow()) {
    // The surface has no parent and is owned by `chrome_`. It is never shown itself, only rendered
    // in `paintEvent`; the row becomes its content.
    chrome_->setAttribute(Qt::WA_DontShowOnScreen, true);
    chrome_->setContent(row_);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

MiniStrip::~MiniStrip() = default;

void MiniStrip::set(std::vector<StripButton> buttons, std::map<int, StripButtonState> states,
                    double available) {
    buttons_ = std::move(buttons);
    states_ = std::move(states);
    available_ = available;
    refit();
}

void MiniStrip::environmentChanged() {
    chrome_->setEnvironment(environment());
    refit();
}

void MiniStrip::refit() {
    const StripEnvironment& env = environment();
    std::vector<double> widths;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Each button is measured with its index, using the environment's measure.
        widths.push_back(StripLayout::measuredWidth(buttons_[i], i, false, env.measure));
    }
    fit_ = fit(widths, available_);
    StripRow::Contents contents;
    contents.buttons = buttons_;
    contents.states = states_;
    contents.keyCap = fit_.cap;
    row_->set(std::move(contents), false);
    // Animations are finished at once so the picture shows the row's end state.
    row_->finishAnimations();
    chrome_->relayout();
    updateGeometry();
    update();
}

QSize MiniStrip::sizeHint() const {
    // For example, strip width 400 at scale 0.75 gives a 300×48 hint.
    return QSize(static_cast<int>(std::round(fit_.stripWidth * fit_.scale)),
                 static_cast<int>(std::round(fullHeight * fit_.scale)));
}

void MiniStrip::paintEvent(QPaintEvent*) {
    if (buttons_.empty()) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QSize strip = chrome_->size();
    // Moves to the widget's centre, scales, then steps back by half the surface's size, so the
    // surface is drawn centred at its scaled size.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(fit_.scale, fit_.scale);
    p.translate(-strip.width() / 2.0, -strip.height() / 2.0);
    chrome_->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
}

}  // namespace vz
