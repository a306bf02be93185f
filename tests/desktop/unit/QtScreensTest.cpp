#include "platform/desktop/QtScreens.hpp"

#include <gtest/gtest.h>

#include "platform/desktop/QtScreenSpace.hpp"
#include "platform/desktop/X11WindowList.hpp"

namespace vz {
namespace {

// A monitor of 1920 × 1080 with the primary role, and a laptop panel of 1512 × 982 points at twice
// the pixels to its right and 200 pixels higher.
QtScreenSpace twoDisplays() {
    return {{{QRect(0, 0, 1920, 1080), 1}, {QRect(1920, -200, 1512, 982), 2}}};
}

TEST(QtScreenSpace, QtAndXCoordinatesBecomeTheHomePlatforms) {
    const QtScreenSpace space = twoDisplays();
    // The primary display's top-left corner is at its height; y grows upwards.
    EXPECT_EQ(space.home(QPointF(10, 0)), (ScreenPoint{10, 1080}));
    EXPECT_EQ(space.home(QPointF(2000, 780)), (ScreenPoint{2000, 300}));
    EXPECT_EQ(space.home(QRectF(1920, -200, 1512, 982)), (ScreenRect{1920, 298, 1512, 982}));
    // The window list keeps y growing downwards from the primary display's top.
    EXPECT_EQ(space.windowList(QRectF(1920, -200, 1512, 982)), (ScreenRect{1920, -200, 1512, 982}));

    // The X server's pixels: the laptop keeps its corner and halves from there.
    EXPECT_EQ(space.fromDevice(QPoint(1920 + 200, -200 + 100)), QPointF(2020, -150));
    EXPECT_EQ(space.fromDevice(QPoint(100, 100)), QPointF(100, 100));
    EXPECT_EQ(space.fromDevice(QRect(1920, -200, 3024, 1964)), QRectF(1920, -200, 1512, 982));

    // A primary display that Qt does not put at the origin still has the home origin.
    const QtScreenSpace shifted{{{QRect(1280, 100, 1920, 1080), 1}, {QRect(0, 0, 1280, 1024), 1}}};
    EXPECT_EQ(shifted.home(QRectF(1280, 100, 1920, 1080)), (ScreenRect{0, 0, 1920, 1080}));
    EXPECT_EQ(shifted.home(QRectF(0, 0, 1280, 1024)), (ScreenRect{-1280, 156, 1280, 1024}));
    EXPECT_EQ(shifted.windowList(QRectF(0, 0, 1280, 1024)), (ScreenRect{-1280, -100, 1280, 1024}));
}

std::vector<QtScreens::Display> monitorAndLaptop() {
    return {
        {.name = "HDMI-1",
         .geometry = QRect(0, 0, 1920, 1080),
         .availableGeometry = QRect(0, 30, 1920, 1050),  // a panel along the top
         .devicePixelRatio = 1,
         .refreshRate = 60},
        {.name = "eDP-1",
         .geometry = QRect(1920, -200, 1512, 982),
         .availableGeometry = QRect(1920, -200, 1512, 982),
         .devicePixelRatio = 2,
         .refreshRate = 119.6,
         .takesTouch = true},
    };
}

TEST(QtScreens, DisplaysAreDescribedInTheHomePlatformsTerms) {
    const auto screens = QtScreens::describe(monitorAndLaptop(), std::nullopt);
    ASSERT_EQ(screens.size(), 2u);
    const ScreenDescription& monitor = screens[0];
    EXPECT_EQ(monitor.displayId, QtScreens::displayNumber("HDMI-1"));
    EXPECT_EQ(monitor.frame, (ScreenRect{0, 0, 1920, 1080}));
    EXPECT_EQ(monitor.visibleFrame, (ScreenRect{0, 0, 1920, 1050}));
    EXPECT_FALSE(monitor.isBuiltIn);
    EXPECT_FALSE(monitor.auxiliaryTopLeftArea);
    EXPECT_EQ(monitor.safeAreaTop, 0);
    EXPECT_EQ(monitor.maximumFramesPerSecond, 60);
    const ScreenDescription& laptop = screens[1];
    EXPECT_EQ(laptop.frame, (ScreenRect{1920, 298, 1512, 982}));
    EXPECT_TRUE(laptop.isBuiltIn);
    EXPECT_TRUE(laptop.takesTouch);
    EXPECT_EQ(laptop.backingScale, 2);
    EXPECT_EQ(laptop.maximumFramesPerSecond, 120);

    // Numbers are the same for the same name on every start, never 0, and differ by name.
    EXPECT_EQ(QtScreens::displayNumber("eDP-1"), QtScreens::displayNumber("eDP-1"));
    EXPECT_NE(QtScreens::displayNumber("eDP-1"), QtScreens::displayNumber("eDP-2"));
    EXPECT_NE(QtScreens::displayNumber(""), 0u);
    for (const char* name : {"eDP-1", "eDP1", "LVDS-1", "lvds1", "DSI-1"}) {
        EXPECT_TRUE(QtScreens::isBuiltIn(name)) << name;
    }
    for (const char* name : {"HDMI-1", "DP-1", "screen", ""}) {
        EXPECT_FALSE(QtScreens::isBuiltIn(name)) << name;
    }
}

TEST(QtScreens, AStandInNotchHangsFromTheBuiltInOrNamedDisplay) {
    const auto displays = monitorAndLaptop();
    // On the built-in panel by default, centred, its side areas as high as it.
    auto screens = QtScreens::describe(displays, StandInNotch{.width = 200, .height = 32});
    const ScreenDescription& laptop = screens[1];
    EXPECT_FALSE(screens[0].auxiliaryTopLeftArea);
    EXPECT_EQ(laptop.safeAreaTop, 32);
    EXPECT_EQ(laptop.auxiliaryTopLeftArea, (ScreenRect{1920, 1248, 656, 32}));
    EXPECT_EQ(laptop.auxiliaryTopRightArea, (ScreenRect{2776, 1248, 656, 32}));
    EXPECT_EQ(laptop.visibleFrame, (ScreenRect{1920, 298, 1512, 950})) << "the band is a menu bar";
    EXPECT_EQ(screens[0].visibleFrame, (ScreenRect{0, 0, 1920, 1050}));

    // A named display; an unknown name puts it nowhere; one that does not fit is left out.
    screens = QtScreens::describe(displays, StandInNotch{200, 32, "HDMI-1"});
    EXPECT_EQ(screens[0].auxiliaryTopLeftArea, (ScreenRect{0, 1048, 860, 32}));
    EXPECT_EQ(screens[0].visibleFrame, (ScreenRect{0, 0, 1920, 1048}))
        << "a panel along the top that is lower than the band ends it there";
    EXPECT_FALSE(screens[1].auxiliaryTopLeftArea);
    screens = QtScreens::describe(displays, StandInNotch{200, 32, "DP-9"});
    EXPECT_FALSE(screens[0].auxiliaryTopLeftArea || screens[1].auxiliaryTopLeftArea);
    screens = QtScreens::describe(displays, StandInNotch{1512, 32});
    EXPECT_FALSE(screens[1].auxiliaryTopLeftArea);
    EXPECT_EQ(screens[1].safeAreaTop, 0);

    // Without a built-in panel, the primary display.
    screens = QtScreens::describe({displays[0]}, StandInNotch{100, 20});
    EXPECT_EQ(screens[0].safeAreaTop, 20);
}

TEST(StandInNotch, ReadsWidthByHeightAndAnOptionalDisplay) {
    EXPECT_EQ(StandInNotch::parse("200x32"), (StandInNotch{200, 32, std::nullopt}));
    EXPECT_EQ(StandInNotch::parse("200.5X31.5@eDP-1"), (StandInNotch{200.5, 31.5, "eDP-1"}));
    for (const char* bad : {"", "200", "x32", "200x", "200x32@", "-5x3", "0x32", "200x32x4",
                            "nanx3", "1e9x3", "200 x 32", "@eDP-1"}) {
        const auto parsed = StandInNotch::parse(bad);
        ASSERT_FALSE(parsed) << bad;
        EXPECT_NE(parsed.error().find("WIDTHxHEIGHT"), std::string::npos);
    }
}

TEST(X11WindowList, OnlyWindowsOnScreenAreListedInTheirLayers) {
    using Facts = X11WindowList::Facts;
    const QtScreenSpace space = twoDisplays();
    const Facts plain{.viewable = true, .pid = 42, .bounds = QRect(1920, -200, 3024, 1964)};
    const auto listed = X11WindowList::entry(plain, space);
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, (WindowList::Entry{.ownerPID = 42,
                                          .layer = WindowList::normalLayer,
                                          .bounds = ScreenRect{1920, -200, 1512, 982},
                                          .fullScreen = false}));

    auto with = [&](auto change) {
        Facts facts = plain;
        change(facts);
        const auto entry = X11WindowList::entry(facts, space);
        return entry ? entry->layer : std::optional<std::int32_t>();
    };
    // Off screen, minimised and the desktop's own windows are left out.
    EXPECT_EQ(with([](Facts& f) { f.viewable = false; }), std::nullopt);
    EXPECT_EQ(with([](Facts& f) { f.hidden = true; }), std::nullopt);
    EXPECT_EQ(with([](Facts& f) { f.desktop = true; }), std::nullopt);
    EXPECT_EQ(with([](Facts& f) { f.dock = true; }), WindowList::dockLayer);
    EXPECT_EQ(with([](Facts& f) { f.above = true; }), WindowList::floatingLayer);
    EXPECT_EQ(with([](Facts& f) { f.below = true; }), WindowList::belowLayer);
    // A full-screen window is an ordinary one, even when its client asks to be kept above.
    EXPECT_EQ(with([](Facts& f) { f.fullScreen = f.above = true; }), WindowList::normalLayer);
    Facts full = plain;
    full.fullScreen = true;
    EXPECT_EQ(X11WindowList::entry(full, space)->fullScreen, true);

    // What cannot be read stays none.
    const auto bare = X11WindowList::entry(Facts{.viewable = true}, space);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->ownerPID || bare->bounds);
}

}  // namespace
}  // namespace vz
