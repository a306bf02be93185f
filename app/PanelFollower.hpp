#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/base/Lifetime.hpp"
#include "core/base/Subscription.hpp"
#include "core/design/Glass.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "platform/api/Screens.hpp"

namespace vz {

class StripModel;

// What the panels over the strip (the menu search, the cheat sheet) share of their surroundings:
// the appearance they follow and the height of the main display their frames are measured from.
//
// A follower calls `apply` with the panel's surroundings at once and again after every change of
// the strip's theme or of the display settings, until it is destroyed. Main thread only; the
// model must outlive it.
class PanelFollower {
  public:
    using Apply = std::function<void(const DesignTokens::Glass::Environment&)>;

    PanelFollower(StripModel& model, std::shared_ptr<DisplaySettings> display, Apply apply);
    ~PanelFollower();
    PanelFollower(const PanelFollower&) = delete;
    PanelFollower& operator=(const PanelFollower&) = delete;

    // The surroundings now (`PanelAppearance::environment` of the strip's theme).
    DesignTokens::Glass::Environment environment() const;

    // The height of the main display (Qt's primary screen without display services; 0 without
    // either): global y runs up from its bottom edge.
    static double mainScreenHeight(const Screens* screens);

  private:
    StripModel& model_;
    std::shared_ptr<DisplaySettings> display_;
    Apply apply_;
    Subscription themeObserver_;
    std::optional<DisplaySettings::ObserverId> displayObserver_;
    Lifetime lifetime_;
};

}  // namespace vz
