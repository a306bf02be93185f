#pragma once

#include <QScrollArea>

namespace vz {

// A view that scrolls only sideways and shows no scroll bars: no frame, its content at the size
// it asks for. As scrolling views on this desktop do, it turns the vertical wheel sideways while it
// has nowhere to scroll up or down; at either end the wheel goes on to the view around it.
class SidewaysScrollArea final : public QScrollArea {
    Q_OBJECT
  public:
    explicit SidewaysScrollArea(QWidget* parent = nullptr);

  protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace vz
