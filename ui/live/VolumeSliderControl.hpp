#pragma once

#include <QWidget>
#include <optional>

#include "ui/live/LivePaletted.hpp"

namespace vz {

class LiveSlider;
class SliderValueText;

// The volume control: a slider from 0 to 1 and the percentage beside it in a box as wide as
// "100%". Every move of the thumb sets the volume (the live model limits how often it reaches the
// hardware); during a drag the thumb's value is shown.
class VolumeSliderControl final : public QWidget, public LivePaletted {
    Q_OBJECT
  public:
    explicit VolumeSliderControl(float value, QWidget* parent = nullptr);

    void setValue(float value);
    float value() const { return value_; }
    const std::optional<float>& dragValue() const { return dragValue_; }

    LiveSlider* slider() const { return slider_; }
    SliderValueText* valueText() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    // The thumb was moved to a volume (0 to 1).
    void volumeSet(float volume);
    // A drag of the slider began (true) or ended (false).
    void dragChanged(bool dragging);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paletteChanged() override { update(); }

  private:
    void refresh();
    void layOut();

    float value_;
    std::optional<float> dragValue_;
    LiveSlider* slider_ = nullptr;
    SliderValueText* text_ = nullptr;
};

}  // namespace vz
