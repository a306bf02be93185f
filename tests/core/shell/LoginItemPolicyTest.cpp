#include "core/shell/LoginItemPolicy.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Status = LoginItemStatus;

TEST(LoginItemPolicy, OnlyABundleDirectlyInTheHomeApplicationsFolderCanToggle) {
    struct Case {
        const char* bundle;
        const char* home;
        bool canToggle;
    };
    const Case cases[] = {
        {"/home/ana/Applications/Vuviduzo.app", "/home/ana", true},
        {"/home/ana/Applications/Vuviduzo.app/", "/home/ana/", true},
        {"/home/ana/Applications/./Tools/../Vuviduzo.app", "/home/ana", true},
        {"/home/ana/x/../Applications/Vuviduzo.app", "/home/./ana", true},
        {"/Applications/Vuviduzo.app", "/home/ana", false},
        {"/home/ana/Applications/Tools/Vuviduzo.app", "/home/ana", false},
        {"/home/ana/Applications/Vuviduzo", "/home/ana", false},
        {"/home/ana/Applications/Vuviduzo.App", "/home/ana", false},
        {"/home/ana/Applications/Vuviduzo.app", "/home/bob", false},
        {"/home/ana/Applications", "/home/ana", false},
        {"/Applications/Vuviduzo.app", "/", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoginItemPolicy::canToggle(c.bundle, c.home), c.canToggle)
            << c.bundle << " with home " << c.home;
    }
}

TEST(LoginItemPolicy, ExplainsEveryCaseButAWorkingSwitch) {
    const std::string move = "Move Vuviduzo to ~/Applications to enable login startup.";
    for (auto status :
         {Status::notRegistered, Status::enabled, Status::requiresApproval, Status::notFound}) {
        EXPECT_EQ(LoginItemPolicy::explanation(status, false), move);
    }
    EXPECT_EQ(LoginItemPolicy::explanation(Status::notRegistered, true), std::nullopt);
    EXPECT_EQ(LoginItemPolicy::explanation(Status::enabled, true), std::nullopt);
    EXPECT_EQ(LoginItemPolicy::explanation(Status::requiresApproval, true),
              "macOS needs your approval: turn Vuviduzo on in System Settings › General › Login "
              "Items.");
    EXPECT_EQ(LoginItemPolicy::explanation(Status::notFound, true),
              "macOS could not find this copy of Vuviduzo as a login item.");
    EXPECT_TRUE(LoginItemPolicy::whyApplications().ends_with(
        "Login startup is available once Vuviduzo runs from ~/Applications."));
}

TEST(LoginItemPolicy, AStaleRegistrationIsOneThatIsOnWhereTheSwitchIsNotAllowed) {
    EXPECT_TRUE(LoginItemPolicy::isOn(Status::enabled));
    EXPECT_TRUE(LoginItemPolicy::isOn(Status::requiresApproval));
    EXPECT_FALSE(LoginItemPolicy::isOn(Status::notRegistered));
    EXPECT_FALSE(LoginItemPolicy::isOn(Status::notFound));

    EXPECT_TRUE(LoginItemPolicy::canTurnOffStale(Status::enabled, false));
    EXPECT_TRUE(LoginItemPolicy::canTurnOffStale(Status::requiresApproval, false));
    EXPECT_FALSE(LoginItemPolicy::canTurnOffStale(Status::notFound, false));
    EXPECT_FALSE(LoginItemPolicy::canTurnOffStale(Status::enabled, true));
}

}  // namespace
}  // namespace vz
