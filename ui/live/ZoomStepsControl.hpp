#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "core/live/PreviewZoom.hpp"
#include "ui/live/LivePaletted.hpp"

class QAbstractButton;

namespace vz {

// The zoom control: one strip key per zoom button, in order, 6 apart and centred: "Zoom Out",
// "Actual Size" and "Zoom In" with their magnifier symbols, whatever face the zoom button
// carries. A key whose menu item is disabled cannot be pressed. Each key's tooltip and name for
// assistive technology say what it does ("Actual Size or Fit" for the middle step).
class ZoomStepsControl final : public QWidget, public LivePaletted {
  public:
    using Press = std::function<void(const PreviewZoom::Button&)>;

    ZoomStepsControl(std::vector<PreviewZoom::Button> buttons, Press press,
                     QWidget* parent = nullptr);
    ~ZoomStepsControl() override;

    void setButtons(std::vector<PreviewZoom::Button> buttons);
    const std::vector<PreviewZoom::Button>& buttons() const { return buttons_; }
    // The key of the button at an index, in order.
    std::vector<QAbstractButton*> keys() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paletteChanged() override { update(); }

  private:
    class Key;

    void layOut();

    std::vector<PreviewZoom::Button> buttons_;
    Press press_;
    std::vector<Key*> keys_;
};

}  // namespace vz
