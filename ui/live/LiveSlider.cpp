/*
 * Implements the live slider on top of QSlider: the real value lives in value_ between lower_ and
 * upper_, and QSlider's integer value only mirrors it in thousandths for assistive technology.
 * Pointer events drive beginEdit, moveTo and endEdit, which emit editingChanged and moved, and an
 * outside change of the integer value runs the same three steps at once. syncing_ marks the
 * slider's own writes to the integer value so they do not loop back as outside edits, and editing_
 * makes setShownValue ignore the owner during a drag.
 */
#include "ui/live/LiveSlider.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

// The slider's own sizes: a small control.
constexpr double thumbDiameter = 14;
constexpr double trackHeight = 4;
constexpr double unfilledOpacity = 0.35;

}  // namespace

LiveSlider::LiveSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::NoFocus);
    // Makes Qt repaint on enter and leave, so the thumb's hovered fill follows the pointer.
    setAttribute(Qt::WA_Hover);
    setRange(0, steps);
    setFixedHeight(sliderHeight);
    connect(this, &QAbstractSlider::valueChanged, this, [this](int step) {
        if (syncing_ || editing_) {
            return;
        }
        // Set from outside (assistive technology): one short edit.
        beginEdit();
        // Maps the step back into the range: with bounds 0 to 200, step 250 gives 50.
        moveTo(lower_ + (upper_ - lower_) * step / steps);
        endEdit();
    });
}

void LiveSlider::setBounds(double lower, double upper) {
    // Non-finite bounds also fall back to 0 to 1, so the divisions by upper_ - lower_ never see
    // zero or NaN.
    if (!std::isfinite(lower) || !std::isfinite(upper) || upper <= lower) {
        lower = 0;
        upper = 1;
    }
    lower_ = lower;
    upper_ = upper;
    syncAccessibleValue();
    update();
}

void LiveSlider::setShownValue(double value) {
    if (editing_) {
        return;
    }
    // A NaN or infinite value shows at the lower bound; any other value is clamped into the range.
    value_ = std::isfinite(value) ? std::clamp(value, lower_, upper_) : lower_;
    syncAccessibleValue();
    update();
}

void LiveSlider::syncAccessibleValue() {
    // Raised around setValue so the valueChanged handler skips this write.
    syncing_ = true;
    const double share = (value_ - lower_) / (upper_ - lower_);
    setValue(static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * steps)));
    syncing_ = false;
}

double LiveSlider::thumbX(double value) const {
    // The thumb's centre runs from half a diameter in from the left edge to half a diameter in
    // from the right: for width 114, range 0 to 10 and value 5, travel is 100 and the centre is 7
    // + 50 = 57.
    const double travel = std::max(0.0, width() - thumbDiameter);
    const double share = std::clamp((value - lower_) / (upper_ - lower_), 0.0, 1.0);
    return thumbDiameter / 2 + share * travel;
}

double LiveSlider::valueAt(double x) const {
    // The inverse of thumbX; travel is kept at least 1 so a slider narrower than its thumb does
    // not divide by zero.
    const double travel = std::max(1.0, width() - thumbDiameter);
    const double share = std::clamp((x - thumbDiameter / 2) / travel, 0.0, 1.0);
    return lower_ + share * (upper_ - lower_);
}

void LiveSlider::moveTo(double value) {
    value_ = std::clamp(value, lower_, upper_);
    syncAccessibleValue();
    update();
    Q_EMIT moved(value_);
}

void LiveSlider::beginEdit() {
    editing_ = true;
    Q_EMIT editingChanged(true);
}

void LiveSlider::endEdit() {
    editing_ = false;
    Q_EMIT editingChanged(false);
}

void LiveSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    setSliderDown(true);
    beginEdit();
    const double x = event->position().x();
    const double thumb = thumbX(value_);
    // A press within the thumb's radius keeps the offset from its centre: with the thumb at 57, a
    // press at 60 gives 3, and a later move to 70 reads the value at 67.
    if (std::abs(x - thumb) <= thumbDiameter / 2) {
        grabOffset_ = x - thumb;
    } else {
        grabOffset_ = 0;
        moveTo(valueAt(x));
    }
}

void LiveSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!editing_) {
        event->ignore();
        return;
    }
    event->accept();
    moveTo(valueAt(event->position().x() - grabOffset_));
}

void LiveSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!editing_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    setSliderDown(false);
    endEdit();
}

void LiveSlider::paintEvent(QPaintEvent*) {
    const StripPalette& palette = stripPalette();
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double midY = height() / 2.0;
    const double left = thumbDiameter / 2;
    const double right = std::max(left, width() - thumbDiameter / 2);
    const double thumb = thumbX(value_);

    QPainterPath track;
    track.addRoundedRect(QRectF(left - trackHeight / 2, midY - trackHeight / 2,
                                right - left + trackHeight, trackHeight),
                         trackHeight / 2, trackHeight / 2);
    painter.fillPath(track, QtColors::color(enabled ? palette.secondaryLabel : palette.dimmedLabel,
                                            unfilledOpacity));
    if (enabled) {
        QPainterPath filled;
        filled.addRoundedRect(QRectF(left - trackHeight / 2, midY - trackHeight / 2,
                                     thumb - left + trackHeight, trackHeight),
                              trackHeight / 2, trackHeight / 2);
        painter.fillPath(filled, QtColors::color(palette.accent));
    }

    // Disabled wins over pressed, and pressed over hovered.
    const StripButtonState state = !enabled       ? StripButtonState::disabled
                                   : editing_     ? StripButtonState::pressed
                                   : underMouse() ? StripButtonState::hovered
                                                  : StripButtonState::normal;
    const QRectF knob(thumb - thumbDiameter / 2, midY - thumbDiameter / 2, thumbDiameter,
                      thumbDiameter);
    const double line = DesignTokens::Line::hairline;
    // A state the palette has no fill for falls back to the chrome colour.
    painter.setBrush(QtColors::color(palette.fill(state).value_or(palette.chrome)));
    painter.setPen(QPen(QtColors::color(enabled ? palette.accent : palette.dimmedLabel), line));
    // Inset by half the line width so the stroke stays inside the thumb's square.
    painter.drawEllipse(knob.adjusted(line / 2, line / 2, -line / 2, -line / 2));
}

}  // namespace vz
