/*
 * Checks LoginItemPolicy: whether the running copy's folder allows login startup to be toggled,
 * which explanation goes with each registration status, and when a registration counts as on or as
 * stale. Both the explanations and the stale check take the toggle result as input, so canToggle
 * decides which texts a user sees.
 */
#include "core/shell/LoginItemPolicy.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Status = LoginItemStatus;

TEST(LoginItemPolicy, OnlyACopyInstalledInAPrefixBinFolderCanToggle) {
    struct Case {
        const char* folder;
        bool canToggle;
    };
    // The folder is normalised first: a trailing slash, "." and ".." parts are resolved, so
    // .local/./share/../bin counts as bin and bin/.. does not. The last part must be exactly bin,
    // which rules out binaries, and both the root and "." fail.
    const Case cases[] = {
        {"/usr/bin", true},
        {"/usr/local/bin", true},
        {"/usr/local/bin/", true},
        {"/home/ana/.local/bin", true},
        {"/home/ana/.local/./share/../bin", true},
        {"/opt/vuviduzo/bin", true},
        {"/home/ana/src/vuviduzo/build", false},
        {"/home/ana/src/vuviduzo/build/tests", false},
        {"/home/ana/bin/..", false},
        {"/home/ana/Applications/Vuviduzo.app", false},
        {"/home/ana/Downloads", false},
        {"/usr/local/binaries", false},
        {"/", false},
        {".", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoginItemPolicy::canToggle(c.folder), c.canToggle) << c.folder;
    }
}

TEST(LoginItemPolicy, ExplainsEveryCaseButAWorkingSwitch) {
    const std::string move =
        "Install Vuviduzo (into ~/.local or /usr/local) to enable login startup.";
    // When the copy cannot toggle, every status gets the same install message.
    for (auto status :
         {Status::notRegistered, Status::enabled, Status::requiresApproval, Status::notFound}) {
        EXPECT_EQ(LoginItemPolicy::explanation(status, false), move);
    }
    // When it can, notRegistered and enabled need no explanation, and the other two statuses get
    // their own text.
    EXPECT_EQ(LoginItemPolicy::explanation(Status::notRegistered, true), std::nullopt);
    EXPECT_EQ(LoginItemPolicy::explanation(Status::enabled, true), std::nullopt);
    EXPECT_EQ(LoginItemPolicy::explanation(Status::requiresApproval, true),
              "Your session keeps Vuviduzo off: turn it on in your desktop's settings for startup "
              "apps.");
    EXPECT_EQ(LoginItemPolicy::explanation(Status::notFound, true),
              "Your autostart entry for Vuviduzo names another copy, or cannot be read.");
    EXPECT_TRUE(LoginItemPolicy::whyApplications().ends_with(
        "Login startup is available once Vuviduzo is installed, for example into ~/.local or "
        "/usr/local."));
}

TEST(LoginItemPolicy, AStaleRegistrationIsOneThatIsOnWhereTheSwitchIsNotAllowed) {
    // enabled and requiresApproval count as on; notRegistered and notFound do not.
    EXPECT_TRUE(LoginItemPolicy::isOn(Status::enabled));
    EXPECT_TRUE(LoginItemPolicy::isOn(Status::requiresApproval));
    EXPECT_FALSE(LoginItemPolicy::isOn(Status::notRegistered));
    EXPECT_FALSE(LoginItemPolicy::isOn(Status::notFound));

    // A registration is stale only when it is on and the copy may not toggle; a copy that can
    // toggle never has a stale one.
    EXPECT_TRUE(LoginItemPolicy::canTurnOffStale(Status::enabled, false));
    EXPECT_TRUE(LoginItemPolicy::canTurnOffStale(Status::requiresApproval, false));
    EXPECT_FALSE(LoginItemPolicy::canTurnOffStale(Status::notFound, false));
    EXPECT_FALSE(LoginItemPolicy::canTurnOffStale(Status::enabled, true));
}

}  // namespace
}  // namespace vz
