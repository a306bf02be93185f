/*
 * Builds sample screen descriptions and keeps the displays, Dock settings and change observers
 * that tests set. Coordinates grow upward: the menu bar strip sits at the top of the frame, and
 * the visible frame keeps the frame's origin.
 */
#include "platform/sim/SimScreens.hpp"

#include <vector>

namespace vz {

ScreenDescription SimScreens::notchedLaptop(double x, double y, std::uint32_t id) {
    constexpr double width = 1512;
    constexpr double height = 982;
    constexpr double menuBar = 37;
    constexpr double notchWidth = 200;
    ScreenDescription screen;
    screen.displayId = id;
    screen.frame = {x, y, width, height};
    screen.visibleFrame = {x, y, width, height - menuBar};
    // For the 1512-point panel the notch starts 656 points from the left edge, so each side area
    // is 656 wide and the right one begins at 856.
    const double notchLeft = x + (width - notchWidth) / 2;
    screen.auxiliaryTopLeftArea = ScreenRect{x, y + height - menuBar, notchLeft - x, menuBar};
    screen.auxiliaryTopRightArea = ScreenRect{notchLeft + notchWidth, y + height - menuBar,
                                              x + width - (notchLeft + notchWidth), menuBar};
    screen.safeAreaTop = menuBar;
    screen.backingScale = 2;
    screen.isBuiltIn = true;
    screen.maximumFramesPerSecond = 120;
    return screen;
}

ScreenDescription SimScreens::plainDisplay(double x, double y, double width, double height,
                                           std::uint32_t id, bool builtIn) {
    ScreenDescription screen;
    screen.displayId = id;
    screen.frame = {x, y, width, height};
    screen.visibleFrame = {x, y, width, height - 25};
    screen.isBuiltIn = builtIn;
    return screen;
}

ScreenDescription SimScreens::withDock(ScreenDescription screen, const std::string& edge,
                                       double thickness) {
    ScreenRect& visible = screen.visibleFrame;
    // Any edge other than "left" or "right", "bottom" included, is treated as the bottom and
    // raises the visible frame's origin.
    if (edge == "left") {
        visible.x += thickness;
        visible.width -= thickness;
    } else if (edge == "right") {
        visible.width -= thickness;
    } else {
        visible.y += thickness;
        visible.height -= thickness;
    }
    return screen;
}

SimScreens::ObserverId SimScreens::addObserver(Observer observer) {
    const ObserverId id = nextId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void SimScreens::removeObserver(ObserverId id) {
    observers_.erase(id);
}

void SimScreens::setScreens(std::vector<ScreenDescription> screens) {
    if (screens == screens_) {
        return;
    }
    screens_ = std::move(screens);
    // An observer may remove itself (or another) while being called.
    std::vector<ObserverId> ids;
    for (const auto& entry : observers_) {
        ids.push_back(entry.first);
    }
    for (ObserverId id : ids) {
        auto it = observers_.find(id);
        if (it != observers_.end()) {
            // The observer is copied before it is called, so removing its own entry does not
            // destroy the function while it runs.
            auto observer = it->second;
            observer();
        }
    }
}

void SimScreens::setDock(const std::string& orientation, bool autohide,
                         std::optional<double> tileSize) {
    DockDomain domain;
    domain.values["orientation"] = orientation;
    domain.values["autohide"] = autohide;
    if (tileSize) {
        domain.values["tilesize"] = *tileSize;
    }
    // Replaces the whole domain, so a tile size set earlier disappears when the next call passes
    // none.
    dock_ = std::move(domain);
}

}  // namespace vz
