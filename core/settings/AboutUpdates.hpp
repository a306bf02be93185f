#pragma once

#include <functional>

#include "platform/api/SoftwareUpdater.hpp"

namespace vz {

// What the About page reads of the program's update controller: whether in-app updates are on,
// and the started updater (none until it is made, and for the whole run while updates are off).
// Left empty, updates read as off.
struct AboutUpdates {
    std::function<bool()> isEnabled;
    std::function<SoftwareUpdater*()> controller;
    // Brings the program forward before the updater shows its own window.
    std::function<void()> activate;

    bool enabled() const { return isEnabled && isEnabled(); }
    SoftwareUpdater* updater() const { return controller ? controller() : nullptr; }
};

}  // namespace vz
