#pragma once

#include <map>

#include "platform/api/Screens.hpp"

namespace vz {

// Displays and a Dock that tests arrange by hand. Changing the displays notifies the observers
// once; setting the same list again notifies no one.
class SimScreens final : public Screens {
  public:
    // A typical laptop panel of 1512 × 982 points with a notch 200 points wide at its top centre,
    // a menu bar 37 points high, the given origin, and no Dock reserving space.
    static ScreenDescription notchedLaptop(double x = 0, double y = 0, std::uint32_t id = 1);
    // A display without a notch, with a menu bar 25 points high and no Dock reserving space.
    static ScreenDescription plainDisplay(double x, double y, double width, double height,
                                          std::uint32_t id, bool builtIn = false);
    // The screen with a Dock of the given thickness reserving space at its edge ("left",
    // "bottom" or "right").
    static ScreenDescription withDock(ScreenDescription screen, const std::string& edge,
                                      double thickness);

    std::vector<ScreenDescription> screens() const override { return screens_; }
    std::optional<DockDomain> dockDomain() const override { return dock_; }
    ObserverId addObserver(Observer observer) override;
    void removeObserver(ObserverId id) override;

    void setScreens(std::vector<ScreenDescription> screens);
    // Stores the Dock's three settings as the Dock writes them; an absent tile size is left out.
    void setDock(const std::string& orientation, bool autohide, std::optional<double> tileSize);
    // Any domain, for odd stored values; none for a system without the Dock's domain.
    void setDockDomain(std::optional<DockDomain> domain) { dock_ = std::move(domain); }

    std::size_t observerCount() const { return observers_.size(); }

  private:
    std::vector<ScreenDescription> screens_;
    std::optional<DockDomain> dock_;
    std::map<ObserverId, Observer> observers_;
    ObserverId nextId_ = 1;
};

}  // namespace vz
