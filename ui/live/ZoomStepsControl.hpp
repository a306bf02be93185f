#pragma once

#include <QWidget>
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
    Q_OBJECT
  public:
    explicit ZoomStepsControl(std::vector<PreviewZoom::Button> buttons, QWidget* parent = nullptr);
    ~ZoomStepsControl() override;

    void setButtons(std::vector<PreviewZoom::Button> buttons);
    const std::vector<PreviewZoom::Button>& buttons() const { return buttons_; }
    // The key of the button at an index, in order.
    std::vector<QAbstractButton*> keys() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    // A key that can be pressed was pressed.
    void stepPressed(const PreviewZoom::Button& button);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paletteChanged() override { update(); }

  private:
    class Key;

    void layOut();

    std::vector<PreviewZoom::Button> buttons_;
    std::vector<Key*> keys_;
};

}  // namespace vz
