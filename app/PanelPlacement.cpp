/*
 * Maps panel frames between home coordinates and Qt pixels. Every call takes a new snapshot of the
 * displays from the Screens service, chooses one by point or falls back to the main display, and
 * builds a HomeScreenSpace from Qt's primary origin and the main display's height.
 */
#include "app/PanelPlacement.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/panel/ScreenPlacement.hpp"

namespace vz {

PanelPlacement::PanelPlacement(std::shared_ptr<Screens> screens, QPoint primaryOrigin)
    : screens_(std::move(screens)), primaryOrigin_(primaryOrigin) {}

std::vector<PlacementScreen> PanelPlacement::screens() const {
    // Each call takes a new snapshot, so display changes show up without any caching.
    return screens_ ? PlacementScreen::snapshot(screens_->screens())
                    : std::vector<PlacementScreen>();
}

std::optional<PlacementScreen> PanelPlacement::mainScreen() const {
    const auto all = screens();
    const auto main = ScreenPlacement::mainIndex(all);
    return main ? std::optional(all[*main]) : std::nullopt;
}

std::optional<PlacementScreen> PanelPlacement::screenAt(const std::optional<Point>& point) const {
    const auto all = screens();
    std::optional<ScreenPlacement::Index> index;
    if (point) {
        index = ScreenPlacement::mouseIndex(all, *point);
    }
    // An absent point, or one outside every display, falls back to the main display.
    if (!index) {
        index = ScreenPlacement::mainIndex(all);
    }
    return index ? std::optional(all[*index]) : std::nullopt;
}

HomeScreenSpace PanelPlacement::space() const {
    // The service's height comes first; Qt's primary screen is used next, and with neither the
    // height is 0.
    if (const auto main = mainScreen()) {
        return {QPointF(primaryOrigin_), main->frame.height};
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    return {QPointF(primaryOrigin_),
            primary ? static_cast<double>(primary->geometry().height()) : 0};
}

Point PanelPlacement::pointer() const {
    return space().fromQt(QPointF(QCursor::pos()));
}

void PanelPlacement::place(QWidget& window, const Rect& frame) const {
    window.setGeometry(space().toQtPixels(frame));
    // Changing the geometry alone may not repaint, so a repaint is requested here.
    window.update();
}

}  // namespace vz
