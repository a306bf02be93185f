#pragma once

#include <optional>
#include <string>

#include "core/base/Defaults.hpp"

namespace vz {

// The build launched last, to tell a launch after an update.
struct UpdateLaunch {
    static constexpr const char* lastBuildKey = "settings.v1.lastLaunchedBuild";

    // Stores the build (a decimal integer) as the last launched one; true when a readable earlier
    // build was smaller. A missing or non-decimal build changes nothing and answers false.
    static bool recordLaunch(const std::optional<std::string>& build, Defaults& defaults);
};

}  // namespace vz
