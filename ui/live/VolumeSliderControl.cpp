/*
 * Puts a LiveSlider bounded to 0..1 beside a SliderValueText that shows the percentage. The shown
 * value is the drag value while a drag runs and the set value otherwise. refresh pushes that one
 * value to both children. Moves of the thumb record the drag value and emit volumeSet. When
 * editing ends, the drag value is cleared, so the model's value shows again.
 */
#include "ui/live/VolumeSliderControl.hpp"

#include <algorithm>
#include <cmath>

#include "core/live/LiveControlMetrics.hpp"
#include "core/live/VolumeControl.hpp"
#include "ui/live/LiveRowLayout.hpp"
#include "ui/live/LiveSlider.hpp"
#include "ui/live/SliderValueText.hpp"

namespace vz {

namespace {

using Metrics = LiveControlMetrics;

}  // namespace

VolumeSliderControl::VolumeSliderControl(float value, QWidget* parent)
    : QWidget(parent), value_(value) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    slider_ = new LiveSlider(this);
    slider_->setAccessibleName(QStringLiteral("Volume"));
    slider_->setBounds(0, 1);
    connect(slider_, &LiveSlider::moved, this, [this](double x) {
        const auto volume = static_cast<float>(x);
        // The drag value is stored before emitting. If a listener answers with setValue, its
        // refresh still shows the thumb's value instead of jumping back.
        dragValue_ = volume;
        Q_EMIT volumeSet(volume);
        refresh();
    });
    connect(slider_, &LiveSlider::editingChanged, this, [this](bool editing) {
        Q_EMIT dragChanged(editing);
        if (!editing) {
            dragValue_.reset();
            refresh();
        }
    });
    // The widest text is the text for full volume, which fixes the box width while the digits
    // change.
    text_ = new SliderValueText("", VolumeControl::percentText(1), this);
    refresh();
}

void VolumeSliderControl::setValue(float value) {
    // This is an exact float comparison: only an identical value skips the refresh.
    if (value == value_) {
        return;
    }
    value_ = value;
    refresh();
}

void VolumeSliderControl::refresh() {
    const float shown = dragValue_.value_or(value_);
    slider_->setShownValue(shown);
    text_->setText(VolumeControl::percentText(shown), VolumeControl::percentText(1));
}

QSize VolumeSliderControl::sizeHint() const {
    const double width = Metrics::sliderMinWidth + Metrics::rowSpacing + text_->sizeHint().width();
    return {static_cast<int>(std::ceil(width)), static_cast<int>(Metrics::rowHeight)};
}

void VolumeSliderControl::resizeEvent(QResizeEvent*) {
    layOut();
}

void VolumeSliderControl::layOut() {
    const double textWidth = text_->sizeHint().width();
    const double room = width() - textWidth - Metrics::rowSpacing;
    // If the room left beside the text reaches the slider's minimum width, the slider takes that
    // room but no more than its maximum. Otherwise it shrinks below the minimum, but never below
    // LiveSlider::floorWidth.
    const double sliderWidth = room >= Metrics::sliderMinWidth
                                   ? std::min(room, Metrics::sliderMaxWidth)
                                   : std::max(room, LiveSlider::floorWidth);
    text_->resize(static_cast<int>(textWidth), text_->sizeHint().height());
    LiveRowLayout::place({{slider_, sliderWidth}, {text_, textWidth}}, QRectF(rect()),
                         Metrics::rowSpacing);
}

}  // namespace vz
