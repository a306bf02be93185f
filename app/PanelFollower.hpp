#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "core/base/Lifetime.hpp"
#include "core/base/Subscription.hpp"
#include "core/design/Glass.hpp"
#include "platform/api/DisplaySettings.hpp"

namespace vz {

class StripModel;

// The appearance the panels over the strip (the menu search, the cheat sheet) follow: the
// strip's theme and the display settings. `changed` tells the panel's surroundings after every
// change of the theme (not of another preference) or of the display settings, until the follower
// is destroyed; `environment` gives them at any time. Main thread only; the model must outlive
// it.
class PanelFollower final : public QObject {
    Q_OBJECT
  public:
    PanelFollower(StripModel& model, std::shared_ptr<DisplaySettings> display);
    ~PanelFollower() override;
    PanelFollower(const PanelFollower&) = delete;
    PanelFollower& operator=(const PanelFollower&) = delete;

    // The surroundings now (`PanelAppearance::environment` of the strip's theme).
    DesignTokens::Glass::Environment environment() const;

  Q_SIGNALS:
    void changed(const DesignTokens::Glass::Environment& environment);

  private:
    StripModel& model_;
    std::shared_ptr<DisplaySettings> display_;
    Subscription themeObserver_;
    std::optional<DisplaySettings::ObserverId> displayObserver_;
    Lifetime lifetime_;
};

}  // namespace vz
