#pragma once

#include "ui/strip/StripWidget.hpp"

namespace vz {

// Marks where letting go removes a dragged button: a rounded tint in the palette's danger colour,
// its outline, and the minus badge on the top-right corner. It follows the strip palette and the
// Reduce Motion setting of its environment, takes no pointer events and is decorative.
class RemoveBandMark final : public StripWidget {
    Q_OBJECT
  public:
    explicit RemoveBandMark(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vz
