#include "core/settings/AppDisplayName.hpp"

#include <gtest/gtest.h>

#include "platform/posix/PosixFileDisplayNames.hpp"
#include "platform/sim/SimWorkspace.hpp"

namespace vz {
namespace {

TEST(AppDisplayName, TheStripsNameFirstThenTheInstalledAppsNameWithoutItsExtension) {
    SimWorkspace workspace;
    workspace.install("com.example.mail", "/Applications/Mail.app");
    workspace.install("com.example.helper", "/Applications/Notes.app Helper.app/");
    workspace.install("com.example.tool", "/opt/tools/Tool");
    workspace.install("com.example.odd", "/Applications/.app");
    AppSetStore sets;
    sets.store(AppSet{"com.example.mail", "", {}, false});
    sets.store(AppSet{"com.example.notes", "Notes", {}, false});

    struct Case {
        const char* bundleID;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases = {
        {"com.example.notes", "Notes"},
        // A set with an empty name: the installed app's name.
        {"com.example.mail", "Mail"},
        // Only the trailing extension goes.
        {"com.example.helper", "Notes.app Helper"},
        {"com.example.tool", "Tool"},
        {"com.example.odd", ".app"},
        {"com.example.missing", std::nullopt},
    };
    PosixFileDisplayNames files;
    for (const auto& c : cases) {
        EXPECT_EQ(appDisplayName(c.bundleID, sets, AppNames{&workspace, &files}), c.name)
            << c.bundleID;
    }
    EXPECT_EQ(appDisplayName("com.example.mail", sets, AppNames{}), std::nullopt);
}

}  // namespace
}  // namespace vz
