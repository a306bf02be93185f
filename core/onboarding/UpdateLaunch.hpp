#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/Defaults.hpp"

namespace vz {

// The build launched last, to tell a launch after an update: an update can leave the program
// without access to the apps' menus, so such a launch opens the welcome flow's access step with
// a note instead of the whole flow.
struct UpdateLaunch {
    UpdateLaunch() = delete;

    static constexpr const char* lastBuildKey = "settings.v1.lastLaunchedBuild";
    // The note of the access step after an update.
    static constexpr std::string_view accessNote =
        "Vuviduzo was just updated and can’t read your apps’ menus yet. Turn accessibility "
        "support on again; apps that were already open may need to be reopened.";

    // Stores the build (a decimal integer) as the last launched one; true when a readable earlier
    // build was smaller. A missing or non-decimal build changes nothing and answers false.
    static bool recordLaunch(const std::optional<std::string>& build, Defaults& defaults);
    // Whether a launch opens the access step with the update note: after an update, without
    // access, and not on the first run.
    static bool showsAccessGuide(bool updated, bool trusted, bool firstRun) {
        return updated && !trusted && !firstRun;
    }
};

}  // namespace vz
