#pragma once

#include <QPoint>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "platform/api/Screens.hpp"
#include "ui/base/HomeScreenSpace.hpp"

class QWidget;

namespace vz {

// Where a panel over the strip stands: the displays as the home platform reports them (the main
// one first) and Qt's top-left corner of the main display, so that a frame worked out in home
// coordinates lands on the right pixels however the displays are arranged. Main thread only.
class PanelPlacement {
  public:
    // `screens` may be absent: then nothing is placed. `primaryOrigin` is Qt's top-left corner
    // of the main display ((0, 0) when the displays are not Qt's).
    PanelPlacement(std::shared_ptr<Screens> screens, QPoint primaryOrigin);

    bool hasScreens() const { return screens_ != nullptr; }
    // The displays now; empty without display services.
    std::vector<PlacementScreen> screens() const;
    // The main display; none without display services.
    std::optional<PlacementScreen> mainScreen() const;
    // The display that holds a point, or else the main one; none without display services.
    std::optional<PlacementScreen> screenAt(const std::optional<Point>& point) const;

    // Home coordinates in Qt's, with the main display's height as the display services report
    // it (Qt's primary screen's without them).
    HomeScreenSpace space() const;
    // Where Qt sees the pointer, in home coordinates.
    Point pointer() const;
    // Puts a window on a frame given in home coordinates.
    void place(QWidget& window, const Rect& frame) const;

  private:
    std::shared_ptr<Screens> screens_;
    QPoint primaryOrigin_;
};

}  // namespace vz
