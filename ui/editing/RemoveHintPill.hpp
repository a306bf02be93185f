#pragma once

#include "core/editing/RemoveBand.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

// "Release to remove" on a capsule in the look's fill, at its ideal size. Decorative: assistive
// technology is told by the footer hint instead.
class RemoveHintPill final : public StripWidget {
    Q_OBJECT
  public:
    explicit RemoveHintPill(const RemoveBandLook& look, QWidget* parent = nullptr);

    void setLook(const RemoveBandLook& look);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    RemoveBandLook look_;
};

}  // namespace vz
