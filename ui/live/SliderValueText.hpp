#pragma once

#include <QWidget>
#include <string>

#include "ui/live/LivePaletted.hpp"

namespace vz {

// The value beside a live slider ("1:15 / 3:20", "56%"), right-aligned in a box as wide as the
// widest text it can take, so that it keeps its width while the value changes. Set in the slider
// value type (10.5 points, equal-width digits) and the palette's secondary label colour; its
// name for assistive technology is the text.
class SliderValueText final : public QWidget, public LivePaletted {
  public:
    SliderValueText(std::string text, std::string widest, QWidget* parent = nullptr);

    void setText(std::string text, std::string widest);
    const std::string& text() const { return text_; }
    const std::string& widest() const { return widest_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void paletteChanged() override { update(); }

  private:
    std::string text_;
    std::string widest_;
};

}  // namespace vz
