#pragma once

#include <QScrollBar>

namespace vz {

class CheatSheetView;

// The list's scroll bar: a slim rounded thumb on the sheet's surface, where the style's would be.
class CheatSheetScrollBar final : public QScrollBar {
    Q_OBJECT
  public:
    explicit CheatSheetScrollBar(CheatSheetView* view);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CheatSheetView* view_;
};

}  // namespace vz
