#pragma once

#include "ui/strip/StripWidget.hpp"

namespace vz {

// The footer's line while a dragged button is headed for removal: the minus badge and "Release
// to remove" in the label colour, at least 42 points high. Assistive technology reads it as that
// one phrase.
class RemoveFooterHint final : public StripWidget {
    Q_OBJECT
  public:
    explicit RemoveFooterHint(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vz
