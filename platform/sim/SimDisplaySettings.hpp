#pragma once

#include <map>

#include "platform/api/DisplaySettings.hpp"

namespace vz {

// Display settings that tests set by hand. Each setter that changes a value notifies the
// observers with its kind of change; setting the same value again notifies no one.
class SimDisplaySettings final : public DisplaySettings {
  public:
    bool increaseContrast() const override { return increaseContrast_; }
    bool reduceTransparency() const override { return reduceTransparency_; }
    bool reduceMotion() const override { return reduceMotion_; }
    std::optional<DisplayColor> accentColor() const override { return accentColor_; }
    bool darkAppearance() const override { return darkAppearance_; }
    int osMajorVersion() const override { return osMajorVersion_; }

    ObserverId addObserver(Observer observer) override;
    void removeObserver(ObserverId id) override;

    void setIncreaseContrast(bool on);
    void setReduceTransparency(bool on);
    void setReduceMotion(bool on);
    void setAccentColor(std::optional<DisplayColor> color);
    void setDarkAppearance(bool dark);
    // The version is fixed for a running system: changing it notifies no one.
    void setOSMajorVersion(int version) { osMajorVersion_ = version; }

    // How many observers are connected.
    std::size_t observerCount() const { return observers_.size(); }

  private:
    void notify(Change change);

    bool increaseContrast_ = false;
    bool reduceTransparency_ = false;
    bool reduceMotion_ = false;
    // The home platform's default blue accent.
    std::optional<DisplayColor> accentColor_ = DisplayColor{0.0, 122.0 / 255.0, 1.0};
    bool darkAppearance_ = false;
    int osMajorVersion_ = 26;

    std::map<ObserverId, Observer> observers_;
    ObserverId nextId_ = 1;
};

}  // namespace vz
