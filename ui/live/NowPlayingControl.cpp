/*
 * Combines a play or pause chip, a LiveSlider and a SliderValueText into the now-playing row.
 * setState stores the model's state and refresh redraws all three from it. While the slider is
 * edited, dragValue_ holds the thumb's position, the slider ignores outside positions and the text
 * shows the drag position instead. layOut places the three widgets on every refresh and resize.
 */
#include "ui/live/NowPlayingControl.hpp"

#include <algorithm>
#include <cmath>

#include "core/live/LiveControlMetrics.hpp"
#include "core/live/NowPlayingService.hpp"
#include "ui/live/LiveRowLayout.hpp"
#include "ui/live/LiveSlider.hpp"
#include "ui/live/SliderValueText.hpp"
#include "ui/live/StripIconChip.hpp"

namespace vz {

namespace {

using Metrics = LiveControlMetrics;

double duration(const NowPlaying& state) {
    // A NaN, infinite, zero or negative duration counts as 0, which disables the slider.
    return std::isfinite(state.duration) && state.duration > 0 ? state.duration : 0;
}

}  // namespace

NowPlayingControl::NowPlayingControl(const NowPlaying& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    chip_ = new StripIconChip("play.fill", "Play", this);
    connect(chip_, &QAbstractButton::clicked, this, &NowPlayingControl::playPauseRequested);
    slider_ = new LiveSlider(this);
    slider_->setAccessibleName(QStringLiteral("Position"));
    connect(slider_, &LiveSlider::editingChanged, this, [this](bool editing) {
        if (editing) {
            if (!dragValue_) {
                dragValue_ = state_.position;  // the shown value freezes where it is
            }
            Q_EMIT dragChanged(true);
            return;
        }
        // Taking the value clears the drag before the signals go out, so the refresh below shows
        // the model's position again.
        if (const auto value = std::exchange(dragValue_, std::nullopt)) {
            Q_EMIT seeked(*value);
        }
        Q_EMIT dragChanged(false);
        refresh();
    });
    connect(slider_, &LiveSlider::moved, this, [this](double position) {
        dragValue_ = position;
        Q_EMIT previewed(position);
        refresh();
    });
    text_ = new SliderValueText("", "", this);
    refresh();
}

void NowPlayingControl::setState(const NowPlaying& state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    refresh();
}

void NowPlayingControl::refresh() {
    if (state_.isPlaying) {
        chip_->setFace("pause.fill", "Pause");
    } else {
        chip_->setFace("play.fill", "Play");
    }
    const double length = duration(state_);
    // A duration of 0.5 seconds still gets an upper bound of 1, and a duration of 0 gives a range
    // of 0 to 1 on a disabled slider.
    slider_->setBounds(0, length > 1 ? length : 1);
    slider_->setEnabled(length > 0);
    // Ignored by the slider during a drag, so the thumb stays under the pointer.
    slider_->setShownValue(state_.position);
    const double shown = dragValue_.value_or(state_.position);
    text_->setText(NowPlayingService::timeText(shown, state_.duration),
                   NowPlayingService::timeText(state_.duration, state_.duration));
    layOut();
}

QSize NowPlayingControl::sizeHint() const {
    const double width = StripIconChip::chipWidth + Metrics::sliderMinWidth +
                         text_->sizeHint().width() + 2 * Metrics::rowSpacing;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(Metrics::rowHeight)};
}

void NowPlayingControl::resizeEvent(QResizeEvent*) {
    layOut();
}

void NowPlayingControl::layOut() {
    const double textWidth = text_->sizeHint().width();
    // The chip and text keep their widths and the slider gets what is left. That width is capped
    // at the metrics' maximum, or, when it is below the least width, raised to at least floorWidth
    // (40), and then the row overflows.
    const double fixed = StripIconChip::chipWidth + textWidth + 2 * Metrics::rowSpacing;
    const double room = width() - fixed;
    const double sliderWidth = room >= Metrics::sliderMinWidth
                                   ? std::min(room, Metrics::sliderMaxWidth)
                                   : std::max(room, LiveSlider::floorWidth);
    text_->resize(static_cast<int>(textWidth), text_->sizeHint().height());
    LiveRowLayout::place(
        {{chip_, StripIconChip::chipWidth}, {slider_, sliderWidth}, {text_, textWidth}},
        QRectF(rect()), Metrics::rowSpacing);
}

}  // namespace vz
