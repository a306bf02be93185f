/*
 * Tests `SimScreens`: it notifies only when the display list really changes, lets an observer
 * remove itself during a notice, lays out a notched laptop, places the dock on any edge, and
 * builds the dock preferences domain.
 */
#include "platform/sim/SimScreens.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(SimScreens, NotifiesWhenTheDisplaysChange) {
    SimScreens screens;
    int changes = 0;
    const auto id = screens.addObserver([&] { ++changes; });
    screens.setScreens({SimScreens::notchedLaptop()});
    // Setting an equal list sends no notice, so two of the three calls notify.
    screens.setScreens({SimScreens::notchedLaptop()});  // the same list: no notice
    screens.setScreens(
        {SimScreens::notchedLaptop(), SimScreens::plainDisplay(1512, 0, 1920, 1080, 2)});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(screens.screens().size(), 2u);

    // An observer may remove itself while being told.
    SimScreens::ObserverId self = 0;
    int selfCalls = 0;
    // This observer removes itself the first time it is called. The empty list therefore reaches
    // both observers, and the next change reaches only `changes`, bringing it to 4.
    self = screens.addObserver([&] {
        ++selfCalls;
        screens.removeObserver(self);
    });
    screens.setScreens({});
    screens.setScreens({SimScreens::notchedLaptop()});
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(changes, 4);
    screens.removeObserver(id);
    EXPECT_EQ(screens.observerCount(), 0u);
}

TEST(SimScreens, LaptopHasANotchBetweenItsMenuBarAreas) {
    // The frame takes the given origin and a 1512×982 size. The left menu-bar area ends at x + 656
    // and the right one starts at x + 856, leaving a 200-point gap for the notch.
    const ScreenDescription laptop = SimScreens::notchedLaptop(100, 50, 3);
    EXPECT_EQ(laptop.displayId, 3u);
    EXPECT_EQ(laptop.frame, (ScreenRect{100, 50, 1512, 982}));
    ASSERT_TRUE(laptop.auxiliaryTopLeftArea && laptop.auxiliaryTopRightArea);
    EXPECT_EQ(laptop.auxiliaryTopLeftArea->x + laptop.auxiliaryTopLeftArea->width, 100 + 656);
    EXPECT_EQ(laptop.auxiliaryTopRightArea->x, 100 + 856);
    EXPECT_EQ(laptop.auxiliaryTopRightArea->x + laptop.auxiliaryTopRightArea->width, 100 + 1512);
    EXPECT_GT(laptop.safeAreaTop, 0);
    EXPECT_TRUE(laptop.isBuiltIn);
}

TEST(SimScreens, DockAtAnyEdge) {
    const auto display = SimScreens::plainDisplay(0, 0, 1920, 1080, 1);
    // A 70-point bottom dock lifts y to 70, and the height becomes 1080 − 70 − 25 = 985; the same
    // 25 points come off the top at every edge. A 60-point side dock removes 60 from the width,
    // and for a left dock it also moves x.
    EXPECT_EQ(SimScreens::withDock(display, "bottom", 70).visibleFrame,
              (ScreenRect{0, 70, 1920, 985}));
    EXPECT_EQ(SimScreens::withDock(display, "left", 60).visibleFrame,
              (ScreenRect{60, 0, 1860, 1055}));
    EXPECT_EQ(SimScreens::withDock(display, "right", 60).visibleFrame,
              (ScreenRect{0, 0, 1860, 1055}));

    SimScreens screens;
    EXPECT_EQ(screens.dockDomain(), std::nullopt);
    // With no tile size given, the domain has no "tilesize" key; orientation and autohide are
    // stored as given.
    screens.setDock("left", true, std::nullopt);
    ASSERT_TRUE(screens.dockDomain());
    EXPECT_EQ(screens.dockDomain()->values.count("tilesize"), 0u);
    EXPECT_EQ(std::get<std::string>(screens.dockDomain()->values.at("orientation")), "left");
    EXPECT_EQ(std::get<bool>(screens.dockDomain()->values.at("autohide")), true);
}

}  // namespace
}  // namespace vz
