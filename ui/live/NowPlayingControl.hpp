#pragma once

#include <QWidget>
#include <optional>

#include "core/live/NowPlaying.hpp"
#include "ui/live/LivePaletted.hpp"

namespace vz {

class LiveSlider;
class SliderValueText;
class StripIconChip;

// The now-playing control: the play or pause chip, the position slider over the track and the
// time text ("1:15 / 3:20"), centred in a row 8 apart. It shows the state it is given; while the
// user drags the slider it shows the thumb's position instead, tells `previewed` on every move
// and `seeked` once when the drag ends (with the position where it began when the thumb never
// moved). The slider is off while the duration is 0 and runs from 0 to the duration, or to 1 for
// durations up to a second.
class NowPlayingControl final : public QWidget, public LivePaletted {
    Q_OBJECT
  public:
    explicit NowPlayingControl(const NowPlaying& state, QWidget* parent = nullptr);

    void setState(const NowPlaying& state);
    const NowPlaying& state() const { return state_; }
    // The thumb's position during a drag; none otherwise.
    const std::optional<double>& dragValue() const { return dragValue_; }

    StripIconChip* playPauseChip() const { return chip_; }
    LiveSlider* slider() const { return slider_; }
    SliderValueText* valueText() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    // The play or pause chip was pressed.
    void playPauseRequested();
    // A drag ended at a position (seconds).
    void seeked(double seconds);
    // A drag of the slider began (true) or ended (false).
    void dragChanged(bool dragging);
    // The thumb moved during a drag to a position (seconds).
    void previewed(double seconds);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paletteChanged() override { update(); }

  private:
    void refresh();
    void layOut();

    NowPlaying state_;
    std::optional<double> dragValue_;
    StripIconChip* chip_ = nullptr;
    LiveSlider* slider_ = nullptr;
    SliderValueText* text_ = nullptr;
};

}  // namespace vz
