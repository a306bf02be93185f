/*
 * Tests the settings switch that registers this copy of the program to start at login. It runs
 * against a real XDG autostart entry written under a temporary home folder. Each test builds the
 * switch with runFrom, which points a simulated process environment at a bundle folder and hands
 * the switch two signals, becameActive and windowBecameKey, on which it reads the entry again.
 * keepOffInSessionSettings plays the desktop keeping the item off, which the switch reports as
 * waiting for approval. A last test checks how each service state maps to a switch state.
 */
#include "core/settings/LoginItemSettings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

using Status = LoginItemStatus;

// The switch over the real autostart entry in a home folder of its own.
struct LoginItemSettingsTest : ::testing::Test {
    testing::TempDir home;
    // The autostart folder lies under the temporary home, so every entry the tests write or remove
    // stays inside it.
    std::string folder = home.path() + "/config/autostart";
    SimProcessEnvironment process;
    Signal<> becameActive;
    Signal<> windowBecameKey;
    // Declared before login, so at teardown login is destroyed first; runFrom replaces both
    // together.
    std::unique_ptr<XdgAutostartEntry> entry;
    std::unique_ptr<LoginItemSettings> login;

    // This copy runs from `bundle` (a folder under the home folder).
    LoginItemSettings& runFrom(const std::string& bundle) {
        process.home = home.path();
        process.bundlePath = home.path() + bundle;
        // The entry launches bundlePath + "/vuviduzo". Where the bundle lies decides whether the
        // switch may toggle: "/.local/bin" allows it in these tests, "/src/vuviduzo/build" does
        // not.
        entry = std::make_unique<XdgAutostartEntry>(PosixFileStore::shared(), folder,
                                                    process.bundlePath + "/vuviduzo");
        login = std::make_unique<LoginItemSettings>(
            LoginItemSettings::Dependencies{*entry, process, &becameActive, &windowBecameKey});
        return *login;
    }
    void keepOffInSessionSettings() {
        // Opening in append mode keeps the entry's existing lines; the temporary stream closes at
        // the end of the statement, so the file is complete before the next check reads it.
        std::ofstream(entry->path(), std::ios::app) << "Hidden=true\n";
    }
};

TEST_F(LoginItemSettingsTest, TheSwitchRegistersThisCopyAndFollowsChangesMadeElsewhere) {
    LoginItemSettings& settings = runFrom("/.local/bin");
    ASSERT_TRUE(settings.canToggle());
    // A fresh home holds no entry, so the switch starts not registered and off.
    EXPECT_EQ(settings.status.get(), Status::notRegistered);
    EXPECT_FALSE(settings.isOn());

    settings.setEnabled(true);
    EXPECT_EQ(settings.status.get(), Status::enabled);
    EXPECT_TRUE(std::filesystem::exists(entry->path()));
    EXPECT_EQ(settings.error.get(), std::nullopt);

    // The desktop's session settings keep it off: waiting for approval still shows on.
    keepOffInSessionSettings();
    int changes = 0;
    // Kept in counting so the subscription lasts for the rest of the test; changes counts each
    // status published after this point.
    auto counting = settings.status.subscribe([&](Status) { ++changes; });
    EXPECT_EQ(settings.status.get(), Status::enabled) << "read again only when asked";
    becameActive.emit();
    // becameActive made the switch read the file again and publish the new state once.
    EXPECT_EQ(settings.status.get(), Status::requiresApproval);
    EXPECT_TRUE(settings.isOn());
    // windowBecameKey reads the same requiresApproval state, so nothing is published and changes
    // stays at 1.
    windowBecameKey.emit();
    EXPECT_EQ(changes, 1) << "an unchanged state is not published again";

    // Removed elsewhere; seen when a window takes the keyboard.
    std::filesystem::remove(entry->path());
    windowBecameKey.emit();
    EXPECT_EQ(settings.status.get(), Status::notRegistered);

    // Enabling then disabling leaves no entry behind, the same as never enabling.
    settings.setEnabled(true);
    settings.setEnabled(false);
    EXPECT_EQ(settings.status.get(), Status::notRegistered);
    EXPECT_FALSE(std::filesystem::exists(entry->path()));
    // For a copy that can toggle, turnOffStale changes nothing and sets no error.
    settings.turnOffStale();
    EXPECT_EQ(settings.error.get(), std::nullopt) << "nothing stale for a copy that may switch";
}

TEST_F(LoginItemSettingsTest, AFailedChangeShowsTheDesktopsTextUntilTheNextSuccess) {
    LoginItemSettings& settings = runFrom("/.local/bin");
    // The autostart folder cannot be made where a file stands.
    std::ofstream(home.path() + "/config") << "";
    // A plain file at home/config blocks making the autostart folder, so registering fails.
    settings.setEnabled(true);
    ASSERT_TRUE(settings.error.get());
    EXPECT_TRUE(settings.error.get()->starts_with("The autostart folder cannot be made: "))
        << *settings.error.get();
    EXPECT_FALSE(settings.isOn());
    // After a failure the status is read back from the entry rather than kept at its old value.
    EXPECT_EQ(settings.status.get(), LoginItemSettings::statusOf(entry->status()))
        << "as the desktop reports it after the attempt";

    std::filesystem::remove(home.path() + "/config");
    // One successful change clears the error text set by the failed one.
    settings.setEnabled(true);
    EXPECT_EQ(settings.error.get(), std::nullopt);
    EXPECT_EQ(settings.status.get(), Status::enabled);
}

TEST_F(LoginItemSettingsTest, ACopyRunFromElsewhereCannotSwitchButCanTurnOffItsLeftoverItem) {
    LoginItemSettings& settings = runFrom("/src/vuviduzo/build");
    // A copy run from a build folder cannot switch; setEnabled(true) then writes nothing and
    // reports no error.
    EXPECT_FALSE(settings.canToggle());
    settings.setEnabled(true);
    EXPECT_FALSE(std::filesystem::exists(entry->path()));
    EXPECT_EQ(settings.error.get(), std::nullopt);

    // An item this copy registered earlier, now waiting for approval.
    ASSERT_TRUE(entry->registerItem());
    keepOffInSessionSettings();
    settings.refresh();
    ASSERT_EQ(settings.status.get(), Status::requiresApproval);
    // turnOffStale removes this copy's own leftover entry even though the switch itself is off.
    settings.turnOffStale();
    EXPECT_EQ(settings.status.get(), Status::notRegistered);
    EXPECT_FALSE(std::filesystem::exists(entry->path()));

    // An entry for another program is not this copy's to remove.
    XdgAutostartEntry other(PosixFileStore::shared(), folder, "/usr/bin/other");
    ASSERT_TRUE(other.registerItem());
    // An entry pointing at another program reads as notFound, and turnOffStale leaves it in place.
    settings.refresh();
    EXPECT_EQ(settings.status.get(), Status::notFound);
    settings.turnOffStale();
    EXPECT_TRUE(std::filesystem::exists(entry->path()));
}

TEST(LoginItemSettingsStatus, EveryServiceStateMapsToItsCaseAndAnUnknownOneToNotRegistered) {
    using Service = LoginItemService::Status;
    EXPECT_EQ(LoginItemSettings::statusOf(Service::notRegistered), Status::notRegistered);
    EXPECT_EQ(LoginItemSettings::statusOf(Service::enabled), Status::enabled);
    EXPECT_EQ(LoginItemSettings::statusOf(Service::requiresApproval), Status::requiresApproval);
    EXPECT_EQ(LoginItemSettings::statusOf(Service::notFound), Status::notFound);
    // 7 is not one of the service's states; any such value falls back to notRegistered.
    EXPECT_EQ(LoginItemSettings::statusOf(static_cast<Service>(7)), Status::notRegistered);
}

}  // namespace
}  // namespace vz
