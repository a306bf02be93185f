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

// Names from a settings file or a desktop entry, and bundle ids shown in their place, are one
// clean line of at most a hundred characters.
TEST(AppDisplayName, NamesFromOutsideAreOneCleanBoundedLine) {
    struct Names final : FileDisplayNames {
        std::string displayName(const std::string& path) const override {
            return path == "/apps/evil" ? "Evil\u202E\a\x1B[31m\nApp " + std::string(1 << 20, 'y')
                                        : "\a\n";
        }
    } files;
    SimWorkspace workspace;
    workspace.install("org.example.Evil", "/apps/evil");
    workspace.install("org.example.Blank", "/apps/blank");
    AppSetStore sets;
    sets.store(AppSet{"org.example.Set", "Set\u202E\r\n" + std::string(1 << 20, 'x'), {}, false});
    // A stored name that cleans to nothing gives way to the installed app's.
    sets.store(AppSet{"org.example.Evil", "\a\u202E ", {}, false});
    const AppNames names{&workspace, &files};

    const std::string hostileID = "org.\u202E\a" + std::string(1 << 20, 'z');
    const std::pair<std::string, std::string> cases[] = {
        {"org.example.Set", "Set " + std::string(95, 'x') + "…"},
        {"org.example.Evil", "Evil[31m App " + std::string(86, 'y') + "…"},
        {"org.example.Blank", "org.example.Blank"},
        {hostileID, "org." + std::string(95, 'z') + "…"},
    };
    for (const auto& [bundleID, name] : cases) {
        EXPECT_EQ(appNameOrID(bundleID, sets, names), name) << bundleID.substr(0, 20);
    }
    EXPECT_EQ(appDisplayName("org.example.Blank", sets, names), std::nullopt);
}

}  // namespace
}  // namespace vz
