// Where the strip stands, without its window: the displays it reads, the display it opens on and
// keeps to, the conversion between the home platform's points and Qt's, and the band the other
// panels keep clear of.
#include "app/StripPanelFrame.hpp"

#include <gtest/gtest.h>

#include "core/panel/ScreenPlacement.hpp"
#include "tests/app/StripPanelFixture.hpp"

namespace vz::test {
namespace {

const ScreenDescription desk = SimScreens::plainDisplay(0, 0, 1920, 1080, 2);
const ScreenDescription laptop = SimScreens::notchedLaptop(1920, 0, 1);

struct StripPanelFrameTest : StripPanelTest {
    std::unique_ptr<StripPanelFrame> frame;

    StripPanelFrame& make(QPoint primaryOrigin = {}) {
        shared = std::make_shared<StripModel>(panelDependencies());
        frame = std::make_unique<StripPanelFrame>(
            *shared, StripPanelFrame::Services{.screens = screens,
                                               .pointer = pointer,
                                               .windows = windows,
                                               .workspace = workspace,
                                               .primaryOrigin = primaryOrigin});
        return *frame;
    }
    void setPosition(StripPosition position) {
        StripPreferences prefs = m().prefs().get();
        prefs.stripPosition = position;
        m().setPrefs(prefs);
    }
};

TEST_F(StripPanelFrameTest, PointsAndFramesConvertBothWaysWhereverQtPutsThePrimaryDisplay) {
    // The primary display (982 high) sits at Qt's (1920, 120): right of and lower than another.
    screens->setScreens({SimScreens::notchedLaptop()});
    StripPanelFrame& f = make(QPoint(1920, 120));
    struct Case {
        Point home;
        QPoint qt;
    };
    const std::vector<Case> cases = {
        {{0, 982}, {1920, 120}},    // the primary's top-left corner
        {{0, 0}, {1920, 1102}},     // its bottom-left corner
        {{756, 941}, {2676, 161}},  // under the notch
        {{-1920, 1080}, {0, 22}},   // on the display left of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.home.x) + ", " + std::to_string(c.home.y));
        EXPECT_EQ(f.qtPoint(c.home), c.qt);
        EXPECT_EQ(f.homePoint(c.qt), c.home);
    }
    // A frame's top edge is its highest y.
    EXPECT_EQ(f.qtRect(Rect{600, 897, 300, 44}), QRect(2520, 161, 300, 44));
    EXPECT_EQ(f.moveTo(Rect{600, 897, 300, 44}), QRect(2520, 161, 300, 44));
    EXPECT_EQ(f.frame(), (Rect{600, 897, 300, 44}));
}

TEST_F(StripPanelFrameTest, TheStripKeepsToItsDisplayWhileItLastsAndTheDisplaysAreReadOnce) {
    screens->setScreens({desk, laptop});
    StripPanelFrame& f = make();
    ASSERT_TRUE(f.openScreen());
    EXPECT_EQ(f.openScreen()->displayId, 1u) << "the built-in display by default";
    EXPECT_EQ(f.currentScreen()->displayId, 1u) << "not placed yet: where it would open";
    f.setScreenID(2);
    EXPECT_EQ(f.currentScreen()->displayId, 2u);
    EXPECT_EQ(f.resolvedScreen()->displayId, 1u) << "the preference moves it back";

    // Read once: a change of the displays is seen only once it is told.
    screens->setScreens({laptop});
    EXPECT_EQ(f.displays().size(), 2u);
    f.forgetDisplays();
    ASSERT_EQ(f.displays().size(), 1u);
    EXPECT_EQ(f.currentScreen()->displayId, 1u) << "its display went: where it would open";
    screens->setScreens({});
    f.forgetDisplays();
    EXPECT_FALSE(f.currentScreen());
    EXPECT_FALSE(f.resolvedScreen());
    EXPECT_EQ(f.maxWidthForOpenScreen(StripScreenChoice::builtIn, StripPosition::top),
              StripPanelFrame::noScreenMaxWidth);
}

TEST_F(StripPanelFrameTest, ABottomStripsBandIsToldOnlyForTheDisplayItIsOrWouldBeOn) {
    screens->setScreens({desk, laptop});
    StripPanelFrame& f = make();
    const std::vector<PlacementScreen> placed = f.placementScreens();
    const PlacementScreen& onDesk = placed[0];
    const PlacementScreen& onLaptop = placed[1];
    EXPECT_FALSE(f.stripBandTop(onLaptop, false, false)) << "a strip at the top has no band";

    setPosition(StripPosition::bottom);
    const auto expected =
        ScreenPlacement::stripBandTop(onLaptop, StripPosition::bottom, f.dockSettings(), 44);
    ASSERT_TRUE(expected);
    EXPECT_EQ(f.stripBandTop(onLaptop, false, false), expected) << "where it would open";
    EXPECT_FALSE(f.stripBandTop(onDesk, false, false)) << "not where it would not";

    // It would not open over a full-screen window of the app in front, unless kept visible.
    windows->setWindows(
        {SimWindowList::window(editorPid, {1920, 0, screenWidth, screenHeight}, 1080)});
    EXPECT_FALSE(f.stripBandTop(onLaptop, false, false));
    EXPECT_EQ(f.stripBandTop(onLaptop, false, true), expected);
    EXPECT_TRUE(f.frontAppCovers(laptop));
    EXPECT_FALSE(f.frontAppCovers(desk));

    // Open, it answers for its own display, whatever covers it.
    f.setScreenID(2);
    EXPECT_TRUE(f.stripBandTop(onDesk, true, false));
    EXPECT_FALSE(f.stripBandTop(onLaptop, true, false));
}

TEST_F(StripPanelFrameTest, AMaximisedWindowDoesNotCoverTheDisplayWhereTheSystemTellsFullScreen) {
    screens->setScreens({desk, laptop});
    StripPanelFrame& f = make();
    const auto filling = [](std::optional<bool> fullScreen) {
        WindowList::Entry window =
            SimWindowList::window(editorPid, {1920, 0, screenWidth, screenHeight}, 1080);
        window.fullScreen = fullScreen;
        return window;
    };
    struct Case {
        std::optional<bool> fullScreen;
        bool covers;
    };
    const std::vector<Case> cases = {
        {std::nullopt, true},  // the window system does not say: the bounds decide
        {true, true},          // full screen
        {false, false},        // maximised: the window fills the display but is not full screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullScreen ? (*c.fullScreen ? "full screen" : "maximised") : "unknown");
        windows->setWindows({filling(c.fullScreen)});
        EXPECT_EQ(f.frontAppCovers(laptop), c.covers);
    }
    // A maximised window in front of a full-screen one of the same app: the full-screen one
    // still covers the display.
    windows->setWindows({filling(false), filling(true)});
    EXPECT_TRUE(f.frontAppCovers(laptop));
}

}  // namespace
}  // namespace vz::test
