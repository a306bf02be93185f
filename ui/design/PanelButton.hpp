#pragma once

#include <QAbstractButton>

#include "core/design/StripPalette.hpp"

namespace vz {

class PanelView;

// A small button on a row of a panel's list (the search's pin control, the cheat sheet's add
// and pin buttons): no keyboard focus (the panel's keys are its own), and a faint rounded fill
// while it is held down under what it draws.
class PanelButton : public QAbstractButton {
    Q_OBJECT
  protected:
    PanelButton(PanelView* view, QWidget* parent);

    // Draws the button's face over the fill.
    virtual void paintFace(QPainter& painter, const StripPalette& colors) = 0;
    void paintEvent(QPaintEvent* event) final;

    PanelView* view_;
};

}  // namespace vz
