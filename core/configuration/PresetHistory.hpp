#pragma once

#include <string>
#include <vector>

#include "core/configuration/PresetSlot.hpp"

namespace vz {

// The built-in presets of earlier builds, so that a set the user never touched can follow an
// improved preset.
struct PresetHistory {
    static constexpr int revision = 5;

    // The earlier slot lists of an app's preset; empty for an app without history.
    static const std::vector<std::vector<PresetSlot>>& earlierSlots(const std::string& bundleID);
};

}  // namespace vz
