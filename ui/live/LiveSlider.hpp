#pragma once

#include <QSlider>

#include "ui/live/LivePaletted.hpp"

namespace vz {

// The small horizontal slider of the live rows, over a range of real numbers: a rounded track
// filled in the accent colour up to a round thumb. Pressing starts an edit (and moves the thumb
// to the press, unless the press is on the thumb, which then follows the pointer from where it
// was taken); moving moves it; releasing ends the edit. A change made by assistive technology
// counts as one short edit. It never takes keyboard focus (the strip does not); for assistive
// technology it is a slider with its value in thousandths of its range.
class LiveSlider final : public QSlider, public LivePaletted {
    Q_OBJECT
  public:
    static constexpr int steps = 1000;
    static constexpr int sliderHeight = 20;
    // The width a slider may shrink to, below its row's least one, when the row has no more room.
    static constexpr double floorWidth = 40;

    explicit LiveSlider(QWidget* parent = nullptr);

    // The range; an empty or inverted one counts as 0 to 1.
    void setBounds(double lower, double upper);
    double lower() const { return lower_; }
    double upper() const { return upper_; }
    // The position shown; ignored while the user drags.
    void setShownValue(double value);
    double shownValue() const { return value_; }
    bool isEditing() const { return editing_; }

    QSize sizeHint() const override { return {200, sliderHeight}; }
    QSize minimumSizeHint() const override { return {40, sliderHeight}; }

    // The thumb's centre for a value, and the value at an x, in the slider's coordinates.
    double thumbX(double value) const;
    double valueAt(double x) const;

  Q_SIGNALS:
    // The thumb moved to a value (user action only).
    void moved(double value);
    // An edit began (true) or ended (false).
    void editingChanged(bool editing);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paletteChanged() override { update(); }

  private:
    void moveTo(double value);
    void syncAccessibleValue();
    void beginEdit();
    void endEdit();

    double lower_ = 0;
    double upper_ = 1;
    double value_ = 0;
    bool editing_ = false;
    // Where on the thumb it was taken, so that it does not jump under the pointer.
    double grabOffset_ = 0;
    // Set while the slider itself changes its accessible value.
    bool syncing_ = false;
};

}  // namespace vz
