#pragma once

#include <QAbstractButton>
#include <memory>

#include "ui/settings/SettingsMotion.hpp"

namespace vz {

// An on/off switch: a rounded track, filled with the accent colour when on, with a round knob
// that slides to the side of its state, however the state changed (a click, Space, or the page
// showing a value). Space or a click toggles it; its accessible name is the label of its row.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr double trackWidth = 34;
    static constexpr double trackHeight = 20;
    static constexpr double knobInset = 2;

    explicit SettingsSwitch(QWidget* parent = nullptr);
    ~SettingsSwitch() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Moves without animation from now on (Reduce Motion).
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }
    // Jumps to the end of a running slide (for pictures).
    void finishAnimation();
    // Where the knob is: 0 at the off side, 1 at the on side.
    double knobPosition() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;

  private:
    void slide();

    std::unique_ptr<SettingsMotion::Value> knob_;
    bool reduceMotion_ = false;
};

}  // namespace vz
