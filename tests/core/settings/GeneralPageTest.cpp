/*
 * Checks GeneralPage's helpers, which take preferences, a login-item status or a pause state and
 * return new values or display text. Because no window is involved, each helper is called
 * directly. The tests cover the delay sliders, the help lines, the startup rows, the hover switch,
 * the placement preview, snooze and apps switched off.
 */
#include "core/settings/GeneralPage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/panel/HoverToOpenSwitch.hpp"
#include "platform/posix/PosixFileDisplayNames.hpp"
#include "platform/sim/SimWorkspace.hpp"

namespace vz {
namespace {

using Status = LoginItemStatus;

TEST(GeneralPage, TheLeaveDelaySliderStoresTenthsWithinItsRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values round to tenths, and 0.7000000000000001 gives a clean 0.7. -2 is lifted to 0.3 and
    // 1.55 comes back as 1.5. NaN and both infinities fall back to 0.6. withLeaveDelay must store
    // the same value.
    const std::vector<std::pair<double, double>> cases = {
        {0.34, 0.3}, {0.35, 0.4}, {0.25, 0.3}, {1.55, 1.5},
        {0.6, 0.6},  {0.75, 0.8}, {1.45, 1.5}, {0.7000000000000001, 0.7},
        {-2, 0.3},   {nan, 0.6},  {inf, 0.6},  {-inf, 0.6},
    };
    for (const auto& [written, stored] : cases) {
        EXPECT_DOUBLE_EQ(GeneralPage::leaveDelay(written), stored) << written;
        EXPECT_DOUBLE_EQ(GeneralPage::withLeaveDelay({}, written).leaveDelay(), stored) << written;
    }
    // The idle slider goes straight to the preferences, which keep it within 2 … 10.
    EXPECT_EQ(GeneralPage::withHotKeyIdle({}, 12).hotKeyIdle(), 10);
    EXPECT_EQ(GeneralPage::withHotKeyIdle({}, nan).hotKeyIdle(), 4);
}

TEST(GeneralPage, HelpLinesShowTheDelaysAsSeconds) {
    StripPreferences prefs;
    // The default leave delay reads 0.6 s. A whole value prints as "1 s", with no decimal.
    EXPECT_EQ(GeneralPage::leaveLine(prefs),
              "A strip opened by hovering hides 0.6 s after the pointer leaves it.");
    EXPECT_EQ(GeneralPage::idleLine(prefs),
              "A strip opened with the shortcut hides after 4 s without use, or at once with Esc.");
    prefs = GeneralPage::withLeaveDelay(prefs, 1.0);
    EXPECT_EQ(GeneralPage::leaveLine(prefs),
              "A strip opened by hovering hides 1 s after the pointer leaves it.");
}

TEST(GeneralPage, TheStartupRowsFollowTheLoginItemAndWhereThisCopyRuns) {
    const std::string move =
        "Install Vuviduzo (into ~/.local or /usr/local) to enable login startup.";
    const std::string approval =
        "Your session keeps Vuviduzo off: turn it on in your desktop's settings for startup apps.";
    const std::string lost =
        "Your autostart entry for Vuviduzo names another copy, or cannot be read.";
    struct Case {
        bool canToggle;
        Status status;
        GeneralPage::LoginRows rows;
    };
    // When the copy cannot toggle, every row carries the move text and its fourth value is true.
    // Its fifth value is true only for enabled and requiresApproval. When it can toggle, only
    // requiresApproval and notFound add a text.
    const std::vector<Case> cases = {
        // Outside ~/Applications: disabled, told to move, "Why?"; an earlier item can go.
        {false, Status::notRegistered, {false, false, move, true, false}},
        {false, Status::enabled, {true, false, move, true, true}},
        {false, Status::requiresApproval, {true, false, move, true, true}},
        {false, Status::notFound, {false, false, move, true, false}},
        {true, Status::notRegistered, {false, true, std::nullopt, false, false}},
        {true, Status::enabled, {true, true, std::nullopt, false, false}},
        // Waiting for approval: shown on, with the approval text.
        {true, Status::requiresApproval, {true, true, approval, false, false}},
        {true, Status::notFound, {false, true, lost, false, false}},
    };
    for (const auto& c : cases) {
        // The flag and the status number are streamed so that a failure names its case.
        EXPECT_EQ(GeneralPage::loginRows(c.status, c.canToggle), c.rows)
            << c.canToggle << " " << static_cast<int>(c.status);
    }
}

TEST(GeneralPage, TheHoverSwitchKeepsTheStoredChoiceWhileTheStripIsAtTheBottom) {
    StripPreferences prefs;
    prefs.stripPosition = StripPosition::bottom;
    prefs.hoverToOpen = true;
    // At the bottom a turn is dropped: the stored value stays for the return to the top.
    EXPECT_TRUE(GeneralPage::withHoverToOpen(prefs, false).hoverToOpen);
    prefs.stripPosition = StripPosition::top;
    EXPECT_FALSE(GeneralPage::withHoverToOpen(prefs, false).hoverToOpen);
    prefs.hoverToOpen = false;
    EXPECT_TRUE(GeneralPage::withHoverToOpen(prefs, true).hoverToOpen);
    // With no notch anywhere nothing opens by hover: the switch is closed and the choice stays.
    EXPECT_FALSE(GeneralPage::withHoverToOpen(prefs, true, false).hoverToOpen);
    prefs.hoverToOpen = true;
    EXPECT_TRUE(GeneralPage::withHoverToOpen(prefs, false, false).hoverToOpen);
    // The switch shows off even with a stored true, and cannot be used, at the top without a
    // notch.
    EXPECT_FALSE(HoverToOpenSwitch::shownOn(true, StripPosition::top, false));
    EXPECT_FALSE(HoverToOpenSwitch::isEnabled(StripPosition::top, false));
}

TEST(GeneralPage, ThePlacementPreviewShowsTheStoredPositionThemeAndScreen) {
    StripPreferences prefs;
    prefs.theme.style = StripTheme::Style::solid;
    ThemeScene scene = GeneralPage::placementScene(prefs);
    // The default preview is 496×150 at half scale, with four keys and the screen tag shown.
    EXPECT_EQ(scene.size, (Size{496, 150}));
    EXPECT_EQ(scene.scale, 0.5);
    EXPECT_EQ(scene.keys, 4);
    EXPECT_TRUE(scene.showsTag);
    EXPECT_EQ(scene.theme, prefs.theme);
    EXPECT_EQ(scene.position, StripPosition::top);
    EXPECT_EQ(scene.tag, "Built-in or notch display");
    EXPECT_EQ(GeneralPage::placementLabel(prefs),
              "Preview: the strip top, at the screen's top edge, on Built-in or notch display");

    // Where no display has a notch, the built-in choice is named for what it picks.
    EXPECT_EQ(GeneralPage::placementScene(prefs, false).tag, "Built-in or primary display");
    EXPECT_EQ(GeneralPage::placementLabel(prefs, false),
              "Preview: the strip top, at the screen's top edge, on Built-in or primary display");

    prefs.stripPosition = StripPosition::bottom;
    // The tag and label follow the stored position and screen choice.
    prefs.stripScreen = StripScreenChoice::mouse;
    scene = GeneralPage::placementScene(prefs);
    EXPECT_EQ(scene.position, StripPosition::bottom);
    EXPECT_EQ(scene.tag, "Display with the pointer");
    EXPECT_EQ(
        GeneralPage::placementLabel(prefs),
        "Preview: the strip bottom, at the screen's bottom edge, on Display with the pointer");
}

TEST(GeneralPage, SnoozeAndSwitchedOffApps) {
    const Date now = Date::fromSeconds(1'000'000);
    StripPause pause;
    // The snooze row shows only while now is before snoozedUntil. At exactly that time it is gone.
    EXPECT_FALSE(GeneralPage::showsSnooze(pause, now));
    pause.snoozedUntil = now + 60;
    EXPECT_TRUE(GeneralPage::showsSnooze(pause, now));
    // An expired snooze shows no row.
    EXPECT_FALSE(GeneralPage::showsSnooze(pause, now + 60));
    // resumed clears the snooze time.
    EXPECT_FALSE(GeneralPage::resumed(pause).snoozedUntil.has_value());
    EXPECT_EQ(GeneralPage::snoozeTitle("14:05"), "Snoozed until 14:05");

    // Listed by bundle id, whatever the names, and one turned on at a time.
    pause.offApps = {"com.b.app", "com.a.app", "Com.c.app"};
    // The order is by bytes, so "Com.c.app" comes first because uppercase sorts before lowercase.
    EXPECT_EQ(GeneralPage::offApps(pause),
              (std::vector<std::string>{"Com.c.app", "com.a.app", "com.b.app"}));
    // turnedOn removes only the one id and keeps the snooze time.
    const StripPause on = GeneralPage::turnedOn(pause, "com.a.app");
    EXPECT_EQ(on.offApps, (std::set<std::string>{"Com.c.app", "com.b.app"}));
    EXPECT_EQ(on.snoozedUntil, pause.snoozedUntil);

    SimWorkspace workspace;
    workspace.install("com.b.app", "/Applications/Alpha.app");
    PosixFileDisplayNames files;
    const AppNames names{&workspace, &files};
    // The installed app's name is its bundle's file name without ".app".
    EXPECT_EQ(GeneralPage::displayName("com.b.app", names), "Alpha");
    // Not installed: its bundle id, and it can still be turned on.
    EXPECT_EQ(GeneralPage::displayName("com.a.app", names), "com.a.app");
    // With no workspace, the bundle id is shown.
    EXPECT_EQ(GeneralPage::displayName("com.a.app", AppNames{}), "com.a.app");
    EXPECT_EQ(GeneralPage::turnOnLabel("Alpha"), "Turn On for Alpha");
}

}  // namespace
}  // namespace vz
