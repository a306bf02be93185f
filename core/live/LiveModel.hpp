#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/live/LiveControlKind.hpp"
#include "core/live/LiveControlSession.hpp"

namespace vz {

// The live controls (now playing, output volume, zoom steps) as the strip model sees them. The
// strip model owns one, reads what is available and expanded, and wires the two callbacks.
// Main thread only.
class LiveModel {
  public:
    virtual ~LiveModel() = default;

    // The controls available now, in display order.
    virtual std::vector<LiveControlKind> available() const = 0;
    // Which control is expanded on the strip.
    virtual LiveControlSession session() const = 0;
    // Closes the expanded control, if any, and stops its polling.
    virtual void collapse() = 0;
    // The front app (its bundle id and scanned items) changed or the strip showed: recompute the
    // zoom steps, re-check the volume and what else is available.
    virtual void refresh(const std::optional<std::string>& bundleID,
                         const std::vector<MenuItemInfo>& items) = 0;

    // Called when `available()` changed.
    std::function<void()> onAvailabilityChanged;
    // Asks the strip model to press a menu item of the front app (a zoom step): path and title.
    std::function<void(const std::vector<std::string>& path, const std::string& title)>
        pressMenuItem;
};

// Live controls that offer nothing: what the strip runs with until the live controls are built,
// and in tests that do not need them.
class NoLiveControls final : public LiveModel {
  public:
    std::vector<LiveControlKind> available() const override { return {}; }
    LiveControlSession session() const override { return {}; }
    void collapse() override {}
    void refresh(const std::optional<std::string>&, const std::vector<MenuItemInfo>&) override {}
};

}  // namespace vz
