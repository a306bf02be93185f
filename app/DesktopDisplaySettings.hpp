#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/api/Appearance.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "platform/sim/SimDisplaySettings.hpp"

namespace vz {

// The display settings the views follow on this desktop: the dark appearance is the desktop's
// colour scheme (dark only when it asks for dark); the accessibility options, the accent colour
// and the version the glass rules compare with, which this desktop does not state, keep the
// stand-in's values.
class DesktopDisplaySettings final : public DisplaySettings {
  public:
    explicit DesktopDisplaySettings(std::shared_ptr<Appearance> appearance);
    ~DesktopDisplaySettings() override;
    DesktopDisplaySettings(const DesktopDisplaySettings&) = delete;
    DesktopDisplaySettings& operator=(const DesktopDisplaySettings&) = delete;

    bool increaseContrast() const override { return others_.increaseContrast(); }
    bool reduceTransparency() const override { return others_.reduceTransparency(); }
    bool reduceMotion() const override { return others_.reduceMotion(); }
    std::optional<DisplayColor> accentColor() const override { return others_.accentColor(); }
    bool darkAppearance() const override;
    int osMajorVersion() const override { return others_.osMajorVersion(); }

    ObserverId addObserver(Observer observer) override;
    void removeObserver(ObserverId id) override;

  private:
    std::shared_ptr<Appearance> appearance_;
    Appearance::ObserverId appearanceObserver_ = 0;
    bool dark_ = false;
    SimDisplaySettings others_;
    std::map<ObserverId, Observer> observers_;
    ObserverId nextId_ = 1;
};

}  // namespace vz
