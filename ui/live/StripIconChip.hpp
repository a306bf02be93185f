#pragma once

#include <QAbstractButton>
#include <string>

#include "ui/live/LivePaletted.hpp"

namespace vz {

// A square icon chip of the strip: one symbol on a rounded face 32 wide and 48 tall whose fill
// follows the pointer and the press, with the palette's button border. The live chips at the end
// of the strip and the small buttons of the live rows (close, play and pause) are such chips.
// Its tooltip and its name for assistive technology are its label; it never takes keyboard
// focus (the strip does not). A press is told by `clicked`.
class StripIconChip final : public QAbstractButton, public LivePaletted {
    Q_OBJECT
  public:
    static constexpr int chipWidth = 32;
    static constexpr int chipHeight = 48;

    StripIconChip(std::string systemImage, std::string label, QWidget* parent = nullptr);

    // Changes the symbol and the label (play becoming pause).
    void setFace(std::string systemImage, std::string label);
    const std::string& systemImage() const { return systemImage_; }
    const std::string& label() const { return label_; }
    bool hovering() const { return hovering_; }

    QSize sizeHint() const override { return {chipWidth, chipHeight}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void paletteChanged() override { update(); }

  private:
    std::string systemImage_;
    std::string label_;
    bool hovering_ = false;
};

}  // namespace vz
