/*
 * Tests where the strip and its panels go across several displays. PlacementScreen values come
 * from simulated screens through snapshot, or from the helpers below, and carry each display's
 * frame, visible frame, notch areas and scale. ScreenPlacement's static functions take a list of
 * them, the pointer and a StripScreenChoice. They pick the target and opening displays, the hover
 * zones and the notch clicks. They then size and place the strip at the top or bottom, round it to
 * device pixels, lift it over a hidden Dock read through DockSettings, and keep the search panel
 * and cheat sheet clear of it. Coordinates grow upward, so a screen's top edge is its frame's
 * maxY.
 */
#include "core/panel/ScreenPlacement.hpp"

#include <gtest/gtest.h>

#include "platform/sim/SimScreens.hpp"

namespace vz {
namespace {

using Choice = StripScreenChoice;
using Index = ScreenPlacement::Index;
using Edge = DockSettings::Edge;

// A display without a notch and with a menu bar 25 points high.
PlacementScreen plain(std::uint32_t id, Rect frame, bool builtIn = false, bool main = false) {
    // The 25 points come off the top: with y growing upward the origin stays and only the height
    // shrinks, so a 1080-high frame gets a visible top of 1055.
    PlacementScreen s;
    s.id = id;
    s.frame = frame;
    s.visibleFrame = Rect{frame.x, frame.y, frame.width, frame.height - 25};
    s.isBuiltIn = builtIn;
    s.isMain = main;
    return s;
}

// A 1512 × 982 panel whose notch spans x = 656…856 and y = 945…982 (relative to its origin).
PlacementScreen laptop(std::uint32_t id, double x = 0, double y = 0, bool main = false) {
    // snapshot turns one simulated notched laptop into a PlacementScreen; isMain is then set from
    // the parameter.
    auto s = PlacementScreen::snapshot({SimScreens::notchedLaptop(x, y, id)}).front();
    s.isMain = main;
    return s;
}

// A display with a notch that is not the computer's own panel.
PlacementScreen notchedExternal(std::uint32_t id, double x) {
    PlacementScreen s = laptop(id, x);
    s.isBuiltIn = false;
    return s;
}

// The notched laptop with its notch moved so that it is centred on x.
PlacementScreen laptopWithNotchAt(double centre, double notchHeight = 37) {
    PlacementScreen s = laptop(1, 0, 0, true);
    // The left area ends 100 points left of centre and the right area starts 100 points right of
    // it, so the notch between them is 200 wide. A centre of 756 gives laptop's own 656 to 856.
    s.topLeftArea = Rect{0, 982 - notchHeight, centre - 100, notchHeight};
    s.topRightArea = Rect{centre + 100, 982 - notchHeight, 1512 - centre - 100, notchHeight};
    return s;
}

TEST(PlacementScreen, NotchNeedsASafeAreaAndTwoSeparateAreas) {
    PlacementScreen s = laptop(1);
    // The notch runs from the left area's right end to the right area's left end and takes the
    // taller area's height: with 40, y becomes 982 - 40 = 942.
    EXPECT_EQ(s.notch(), (Rect{656, 945, 200, 37}));
    s.topRightArea->height = 40;  // the larger height counts
    EXPECT_EQ(s.notch(), (Rect{656, 942, 200, 40}));

    PlacementScreen noInset = laptop(1);
    noInset.safeAreaTop = 0;
    // A notch needs a non-zero safeAreaTop, both top areas and a gap between them; each case here
    // takes one of these away.
    EXPECT_EQ(noInset.notch(), std::nullopt);
    PlacementScreen oneArea = laptop(1);
    oneArea.topLeftArea.reset();
    EXPECT_EQ(oneArea.notch(), std::nullopt);
    PlacementScreen touching = laptop(1);
    touching.topRightArea->x = touching.topLeftArea->maxX();
    EXPECT_EQ(touching.notch(), std::nullopt);
}

TEST(PlacementScreen, SnapshotOfTheSystemsDisplays) {
    SimScreens sim;
    sim.setScreens(
        {SimScreens::plainDisplay(0, 0, 1920, 1080, 7), SimScreens::notchedLaptop(-1512, 0, 9)});
    const auto screens = PlacementScreen::snapshot(sim.screens());
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(screens[0].isMain);
    EXPECT_FALSE(screens[1].isMain);
    EXPECT_EQ(screens[0].id, 7u);
    EXPECT_EQ(screens[0].visibleFrame, (Rect{0, 0, 1920, 1055}));
    EXPECT_EQ(screens[0].notch(), std::nullopt);
    // The first listed screen is marked main. The laptop placed at x = -1512 has its notch at
    // -1512 + 656 = -856.
    EXPECT_EQ(screens[1].notch(), (Rect{-856, 945, 200, 37}));
    EXPECT_TRUE(screens[1].isBuiltIn);
    EXPECT_EQ(screens[1].backingScale, 2);
}

// targets are indices into screens that the strip goes on; open is the single index it opens on,
// or none.
struct TargetCase {
    const char* name;
    std::vector<PlacementScreen> screens;
    Point mouse;
    Choice choice;
    std::vector<Index> targets;
    std::optional<Index> open;
};

class ScreenTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ScreenTargets, TargetsAndOpenIndex) {
    const auto& c = GetParam();
    EXPECT_EQ(ScreenPlacement::targets(c.screens, c.mouse, c.choice), c.targets);
    EXPECT_EQ(ScreenPlacement::openIndex(c.screens, c.mouse, c.choice), c.open);
}

const Rect mainFrame{0, 0, 1920, 1080};
const Rect rightFrame{1920, 0, 1512, 982};
const Rect leftFrame{-1512, 0, 1512, 982};
const Point onMain{100, 100};
const Point onRight{2000, 100};
const Point offScreen{-5000, -5000};

// With builtIn, a plain built-in display is still chosen when no display has a notch, and with no
// built-in display the choice falls back to the main screen. main with no screen marked falls back
// to index 0. mouse picks the pointer's display, or the main one when the pointer is off every
// screen. all targets every display and opens on the pointer's display, or on the main one when
// the pointer is off screen.
INSTANTIATE_TEST_SUITE_P(
    Placement, ScreenTargets,
    ::testing::Values(TargetCase{"empty", {}, onMain, Choice::all, {}, std::nullopt},
                      // A notched external display listed before the built-in one wins.
                      TargetCase{"notchedExternalFirst",
                                 {plain(1, mainFrame, false, true), notchedExternal(2, 1920),
                                  plain(3, leftFrame, true)},
                                 onMain,
                                 Choice::builtIn,
                                 {1},
                                 1},
                      TargetCase{"builtInWithoutNotch",
                                 {plain(1, mainFrame, false, true), plain(2, rightFrame),
                                  plain(3, leftFrame, true)},
                                 onRight,
                                 Choice::builtIn,
                                 {2},
                                 2},
                      TargetCase{"lidClosed",
                                 {plain(1, mainFrame), plain(2, rightFrame, false, true)},
                                 onMain,
                                 Choice::builtIn,
                                 {1},
                                 1},
                      TargetCase{"noScreenMarkedMain",
                                 {plain(1, mainFrame), plain(2, rightFrame)},
                                 onRight,
                                 Choice::main,
                                 {0},
                                 0},
                      TargetCase{"mouse",
                                 {plain(1, mainFrame, false, true), plain(2, rightFrame)},
                                 onRight,
                                 Choice::mouse,
                                 {1},
                                 1},
                      TargetCase{"mouseOffEveryScreen",
                                 {plain(1, mainFrame), plain(2, rightFrame, false, true)},
                                 offScreen,
                                 Choice::mouse,
                                 {1},
                                 1},
                      TargetCase{"allOpensOnThePointersDisplay",
                                 {plain(1, mainFrame, false, true), plain(2, rightFrame),
                                  laptop(3, -1512)},
                                 onRight,
                                 Choice::all,
                                 {0, 1, 2},
                                 1},
                      TargetCase{"allWithThePointerOffScreen",
                                 {plain(1, mainFrame, false, true), plain(2, rightFrame)},
                                 offScreen,
                                 Choice::all,
                                 {0, 1},
                                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every query on an empty list gives none or false rather than an index.
TEST(ScreenPlacement, EmptyListGivesNothing) {
    const std::vector<PlacementScreen> none;
    EXPECT_EQ(ScreenPlacement::mainIndex(none), std::nullopt);
    EXPECT_EQ(ScreenPlacement::resolve(1u, none, onMain, Choice::all), std::nullopt);
    EXPECT_EQ(ScreenPlacement::hoverIndex(none, onMain, Choice::all, StripPosition::top),
              std::nullopt);
    EXPECT_FALSE(
        ScreenPlacement::notchClickOpens(none, onMain, Choice::all, StripPosition::top, true));
    EXPECT_FALSE(ScreenPlacement::hasHoverZone(none, Choice::mouse));
}

TEST(ScreenPlacement, PointerOnAnEdge) {
    const std::vector<PlacementScreen> screens{plain(1, mainFrame, false, true),
                                               plain(2, rightFrame)};
    // A frame holds its left edge but not its right, so x = 1920 belongs to the right display and
    // x = 3432 to none. It holds its top edge, y = 1080, and nothing below y = 0.
    EXPECT_EQ(ScreenPlacement::mouseIndex(screens, {1920, 500}), 1u);  // right edge: next screen
    EXPECT_EQ(ScreenPlacement::mouseIndex(screens, {3432, 500}), std::nullopt);
    EXPECT_EQ(ScreenPlacement::mouseIndex(screens, {100, 1080}), 0u);  // top edge belongs
    EXPECT_EQ(ScreenPlacement::mouseIndex(screens, {100, -0.5}), std::nullopt);
}

TEST(ScreenPlacement, ResolveKeepsTheStripsDisplay) {
    const std::vector<PlacementScreen> screens{plain(1, mainFrame, false, true),
                                               plain(2, rightFrame)};
    // resolve keeps the display with the given id while it is still a target, wherever the pointer
    // is, and otherwise falls back to openIndex. The unknown id 99 and the missing id open on the
    // pointer's display, and id 2 under main opens on the main screen.
    EXPECT_EQ(ScreenPlacement::resolve(1u, screens, onRight, Choice::all), 0u);
    EXPECT_EQ(ScreenPlacement::resolve(2u, screens, onMain, Choice::all), 1u);
    // Disconnected, or no longer a target: open again.
    EXPECT_EQ(ScreenPlacement::resolve(99u, screens, onRight, Choice::all), 1u);
    EXPECT_EQ(ScreenPlacement::resolve(2u, screens, onRight, Choice::main), 0u);
    EXPECT_EQ(ScreenPlacement::resolve(std::nullopt, screens, onRight, Choice::mouse), 1u);
}

// The notch {656, 945, 200, 37} grows one point down and up. y from 944 up to, but not including,
// 983 hovers, and so does x from 656 up to, but not including, 856. A bottom strip has no hover
// zone.
TEST(ScreenPlacement, HoverZoneIsTheNotchGrownAPointUpAndDown) {
    const std::vector<PlacementScreen> screens{laptop(1, 0, 0, true)};
    const auto hover = [&](Point p, StripPosition position = StripPosition::top) {
        return ScreenPlacement::hoverIndex(screens, p, Choice::builtIn, position);
    };
    EXPECT_EQ(hover({700, 944}), 0u);
    EXPECT_EQ(hover({700, 943.5}), std::nullopt);
    EXPECT_EQ(hover({700, 982}), 0u);  // pressed against the top edge
    EXPECT_EQ(hover({700, 982.5}), 0u);
    EXPECT_EQ(hover({700, 983}), std::nullopt);
    EXPECT_EQ(hover({656, 960}), 0u);
    EXPECT_EQ(hover({856, 960}), std::nullopt);
    EXPECT_EQ(hover({700, 960}, StripPosition::bottom), std::nullopt);
}

TEST(ScreenPlacement, HoverAndClickOnlyOnTargetDisplays) {
    const std::vector<PlacementScreen> screens{plain(1, mainFrame, false, true), laptop(2, 1920)};
    const Point onNotch{1920 + 700, 960};
    EXPECT_EQ(ScreenPlacement::hoverIndex(screens, onNotch, Choice::all, StripPosition::top), 1u);
    EXPECT_EQ(ScreenPlacement::hoverIndex(screens, onNotch, Choice::main, StripPosition::top),
              std::nullopt);
    // With mouse, the pointer's display is the target, so a click on its notch opens the strip
    // only when the strip is at the top and the last argument is true.
    EXPECT_TRUE(ScreenPlacement::notchClickOpens(screens, onNotch, Choice::mouse,
                                                 StripPosition::top, true));
    EXPECT_FALSE(ScreenPlacement::notchClickOpens(screens, onNotch, Choice::mouse,
                                                  StripPosition::top, false));
    EXPECT_FALSE(ScreenPlacement::notchClickOpens(screens, onNotch, Choice::mouse,
                                                  StripPosition::bottom, true));
    EXPECT_FALSE(
        ScreenPlacement::notchClickOpens(screens, onMain, Choice::all, StripPosition::top, true));

    // hasHoverZone asks whether any display the choice can pick has a notch; main only ever picks
    // the plain main display.
    EXPECT_TRUE(ScreenPlacement::hasHoverZone(screens, Choice::mouse));
    EXPECT_TRUE(ScreenPlacement::hasHoverZone(screens, Choice::builtIn));
    EXPECT_TRUE(ScreenPlacement::hasHoverZone(screens, Choice::all));
    EXPECT_FALSE(ScreenPlacement::hasHoverZone(screens, Choice::main));
}

TEST(ScreenPlacement, WantsNotchClick) {
    // Only false, top and true together give true; each line below changes one argument.
    EXPECT_TRUE(ScreenPlacement::wantsNotchClick(false, StripPosition::top, true));
    EXPECT_FALSE(ScreenPlacement::wantsNotchClick(true, StripPosition::top, true));
    EXPECT_FALSE(ScreenPlacement::wantsNotchClick(false, StripPosition::bottom, true));
    EXPECT_FALSE(ScreenPlacement::wantsNotchClick(false, StripPosition::top, false));
}

TEST(ScreenPlacement, MaximumWidthPerScreenWidth) {
    for (const auto& [width, expected] :
         std::vector<std::pair<double, double>>{{1512, 840}, {800, 704}, {700, 620}, {500, 484}}) {
        const PlacementScreen s = plain(1, Rect{0, 0, width, 900});
        // Without a notch the limit depends only on the width and is the same at top and bottom; a
        // 1512-wide screen is held to 840.
        EXPECT_EQ(ScreenPlacement::stripMaxWidth(s, StripPosition::bottom), expected) << width;
        EXPECT_EQ(ScreenPlacement::stripMaxWidth(s, StripPosition::top), expected) << width;
    }
    // The laptop's centred notch gives the same 840 as a plain screen of its width, and a bottom
    // strip ignores the notch.
    EXPECT_EQ(ScreenPlacement::stripMaxWidth(laptop(1), StripPosition::top), 840);
    // A notch centred on x = 300 leaves twice 300 points: 600 gives 584.
    EXPECT_EQ(ScreenPlacement::stripMaxWidth(laptopWithNotchAt(300), StripPosition::top), 584);
    EXPECT_EQ(ScreenPlacement::stripMaxWidth(laptopWithNotchAt(300), StripPosition::bottom), 840);
}

TEST(ScreenPlacement, TopFrameUnderTheNotchOrMenuBar) {
    const DockSettings dock;
    // Small requests are raised to 200 × 32; the footer plays no part at the top.
    EXPECT_EQ(ScreenPlacement::frame({150, 20}, laptop(1), StripPosition::top, dock, 30),
              (Rect{656, 909, 200, 32}));
    // A notch reaching lower than the menu bar: 4 points under the notch.
    EXPECT_EQ(
        ScreenPlacement::frame({400, 64}, laptopWithNotchAt(756, 40), StripPosition::top, dock, 0),
        (Rect{556, 942 - 4 - 64, 400, 64}));
    // Kept 8 points inside the screen's edges, the right bound last.
    EXPECT_EQ(
        ScreenPlacement::frame({400, 64}, laptopWithNotchAt(100), StripPosition::top, dock, 0).x,
        8);
    // A notch at 100 would put x at -100, raised to 8 above. One at 1450 would make the strip end
    // past 1512 - 8, so x drops to 1104.
    EXPECT_EQ(
        ScreenPlacement::frame({400, 64}, laptopWithNotchAt(1450), StripPosition::top, dock, 0).x,
        1512 - 8 - 400);
    // A 5000-point request is cut to 1512 less 8 on each side, 1496. With no notch, x = (1920 -
    // 600) / 2 = 660 and y = 1055 - 4 - 64.
    EXPECT_EQ(ScreenPlacement::frame({5000, 64}, laptop(1), StripPosition::top, dock, 0).width,
              1496);
    // Without a notch: under the menu bar, centred on the screen.
    EXPECT_EQ(ScreenPlacement::frame({600, 64}, plain(1, mainFrame), StripPosition::top, dock, 0),
              (Rect{660, 1055 - 4 - 64, 600, 64}));
}

TEST(ScreenPlacement, FramesAreRoundedToDevicePixels) {
    // roundToPixels snaps to the nearest 1 / scale: 100.3 × 2 = 200.6 rounds to 201, giving 100.5.
    // A scale of 0 acts like 1.
    EXPECT_EQ(ScreenPlacement::roundToPixels(100.3, 2), 100.5);
    EXPECT_EQ(ScreenPlacement::roundToPixels(100.2, 2), 100.0);
    EXPECT_EQ(ScreenPlacement::roundToPixels(100.3, 0), 100.0);
    EXPECT_EQ(ScreenPlacement::roundToPixels(100.5, 1), 101.0);
    EXPECT_EQ(ScreenPlacement::roundToPixels(-100.5, 1), -101.0);  // halves away from zero

    PlacementScreen odd = plain(1, Rect{0, 0, 1001, 800});  // centred x = 350.5 for 300 wide
    odd.backingScale = 1;
    // At scale 1 the centred 350.5 rounds up to 351; at scale 2 it already lies on a pixel.
    EXPECT_EQ(ScreenPlacement::frame({300, 64}, odd, StripPosition::top, {}, 0).x, 351);
    odd.backingScale = 2;
    EXPECT_EQ(ScreenPlacement::frame({300, 64}, odd, StripPosition::top, {}, 0).x, 350.5);
    odd.backingScale = 0;
    EXPECT_EQ(ScreenPlacement::frame({300, 64}, odd, StripPosition::top, {}, 0).x, 351);
}

TEST(ScreenPlacement, BottomFrameAboveTheDockWithItsFooter) {
    PlacementScreen s = plain(1, Rect{0, 0, 1512, 982});
    s.visibleFrame = Rect{0, 70, 1512, 887};  // a Dock reserving 70 points
    const DockSettings dock;
    const auto y = [&](double footer) {
        return ScreenPlacement::frame({400, 80}, s, StripPosition::bottom, dock, footer).y;
    };
    // With no footer the strip sits 48 above the Dock's top at 70. A negative footer counts as
    // none, and a 30-point footer takes 30 off that gap.
    EXPECT_EQ(y(0), 70 + 48);
    EXPECT_EQ(y(-5), 70 + 48);
    EXPECT_EQ(y(30), 70 + 18);
    EXPECT_EQ(y(100), 70);  // only 80 counts; raised to the visible bottom
    EXPECT_EQ(ScreenPlacement::bottomFrame({400, 80}, s, dock, 0), (Rect{556, 118, 400, 80}));
    // Never above the visible top.
    s.visibleFrame = Rect{0, 70, 1512, 100};
    // The visible top is 170, so y is held 4 points under it: 170 - 4 - 80 = 86.
    EXPECT_EQ(y(0), 70 + 100 - 4 - 80);
    // Width within the visible frame less 8 points each side.
    EXPECT_EQ(ScreenPlacement::bottomFrame({5000, 80}, s, dock, 0).width, 1496);
}

// dock holds the Dock's edge, whether it hides, and its tile size, in that order. visibleBottom is
// the visible frame's bottom, and lift is the expected hiddenDockLift.
struct LiftCase {
    DockSettings dock;
    double visibleBottom;
    double lift;
};

TEST(ScreenPlacement, HiddenDockLift) {
    // Only an auto-hidden bottom Dock lifts the strip, and only while the visible bottom stays
    // low: 4 and 5 lift, 6 does not.
    const std::vector<LiftCase> cases{
        {{Edge::bottom, true, 48.0}, 4, 70}, {{Edge::bottom, true, std::nullopt}, 4, 72},
        {{Edge::bottom, true, 10.0}, 4, 36}, {{Edge::bottom, true, 200.0}, 5, 150},
        {{Edge::bottom, true, 48.0}, 6, 0},  {{Edge::bottom, false, 48.0}, 0, 0},
        {{Edge::left, true, 48.0}, 0, 0},    {{Edge::right, true, 48.0}, 0, 0},
    };
    for (const auto& c : cases) {
        PlacementScreen s = plain(1, Rect{0, 0, 1512, 982});
        s.visibleFrame = Rect{0, c.visibleBottom, 1512, 945 - c.visibleBottom};
        EXPECT_EQ(ScreenPlacement::hiddenDockLift(s, c.dock), c.lift) << c.visibleBottom;
    }
    PlacementScreen s = plain(1, Rect{0, 0, 1512, 982});
    s.visibleFrame = Rect{0, 4, 1512, 941};
    // The lift adds onto the usual gap: a visible bottom of 4, plus 48, plus 70 for a 48-point
    // tile.
    EXPECT_EQ(ScreenPlacement::bottomFrame({400, 64}, s, {Edge::bottom, true, 48.0}, 0).y,
              4 + 48 + 70);
    // menuBarHeight is the frame top less the visible top: 982 - (4 + 941) = 37.
    EXPECT_EQ(ScreenPlacement::menuBarHeight(s), 37);
}

TEST(DockSettings, EdgesByRawValue) {
    EXPECT_EQ(Edge::fromRaw("left"), Edge(Edge::left));
    EXPECT_EQ(Edge::fromRaw("right"), Edge(Edge::right));
    // fromRaw matches the raw value exactly, so a capitalised name is rejected.
    EXPECT_EQ(Edge::fromRaw("Bottom"), std::nullopt);
    EXPECT_EQ(Edge(Edge::bottom).rawValue(), "bottom");
}

TEST(DockSettings, LoadsTheDocksOwnSettings) {
    // With no domain the defaults are a bottom Dock that does not hide and has no tile size.
    EXPECT_EQ(DockSettings::load(std::nullopt), (DockSettings{Edge::bottom, false, std::nullopt}));
    SimScreens sim;
    sim.setDock("left", true, 64);
    EXPECT_EQ(DockSettings::load(sim.dockDomain()), (DockSettings{Edge::left, true, 64.0}));
    sim.setDock("right", false, std::nullopt);
    EXPECT_EQ(DockSettings::load(sim.dockDomain()),
              (DockSettings{Edge::right, false, std::nullopt}));

    // Values of the wrong type fall back. An unknown or non-text orientation gives bottom, an
    // integer autohide gives false, and an integer tile size is read as a double. A zero or text
    // tile size is dropped, and with -3 estimatedHeight gives 72.
    DockDomain odd;
    odd.values["orientation"] = std::string("top");
    odd.values["autohide"] = std::int64_t{1};  // not a Boolean
    odd.values["tilesize"] = std::int64_t{48};
    EXPECT_EQ(DockSettings::load(odd), (DockSettings{Edge::bottom, false, 48.0}));
    odd.values["orientation"] = true;
    odd.values["tilesize"] = 0.0;
    EXPECT_EQ(DockSettings::load(odd), (DockSettings{Edge::bottom, false, std::nullopt}));
    odd.values["tilesize"] = std::string("48");
    EXPECT_EQ(DockSettings::load(odd).tileSize, std::nullopt);
    odd.values["tilesize"] = -3.0;
    EXPECT_EQ(DockSettings::load(odd).estimatedHeight(), 72);
}

TEST(ScreenPlacement, StripBandTopMatchesTheBottomFrame) {
    PlacementScreen s = plain(1, Rect{0, 0, 1512, 982});
    s.visibleFrame = Rect{0, 70.3, 1512, 874.7};
    s.backingScale = 2;
    const DockSettings dock;
    // A top strip gives no band.
    EXPECT_EQ(ScreenPlacement::stripBandTop(s, StripPosition::top, dock, 64), std::nullopt);
    const auto band = ScreenPlacement::stripBandTop(s, StripPosition::bottom, dock, 64);
    // A visible bottom of 70.3 plus 48 is 118.3, which rounds at scale 2 to 118.5. Adding the
    // 64-point height gives a band top of 182.5, the bottom frame's maxY. A 10-point height is
    // raised to 32.
    EXPECT_EQ(band, 118.5 + 64);
    EXPECT_EQ(band, ScreenPlacement::frame({400, 64}, s, StripPosition::bottom, dock, 0).maxY());
    EXPECT_EQ(ScreenPlacement::stripBandTop(s, StripPosition::bottom, dock, 10), 118.5 + 32);
}

TEST(ScreenPlacement, SearchPanelAndCheatSheetClearTheStripBand) {
    const Rect visible{0, 0, 1512, 945};
    // With no band the panel is centred, x = (1512 - 600) / 2 = 456, and its top sits 80 under the
    // visible top: 945 - 80 - 400 = 465.
    EXPECT_EQ(ScreenPlacement::searchPanelFrame({600, 400}, visible, std::nullopt),
              (Rect{456, 945 - 80 - 400, 600, 400}));
    // A band top of 182.5 pushes the panel up to y = 195. A band at 900 would push it past the
    // top, so the panel is held 8 points under it.
    EXPECT_EQ(ScreenPlacement::searchPanelFrame({600, 400}, visible, 182.5).y, 195);
    EXPECT_EQ(ScreenPlacement::searchPanelFrame({600, 400}, visible, 900).y, 945 - 8 - 400);
    // A 601-wide panel centres at 455.5, which rounds to 456.
    EXPECT_EQ(ScreenPlacement::searchPanelFrame({601, 400}, visible, std::nullopt).x, 456);

    // Without a band, a 500-high sheet's top is centred in 945: (945 + 500) / 2 = 722.5, which
    // rounds to 723.
    EXPECT_EQ(ScreenPlacement::cheatSheetTop(500, visible, std::nullopt), 723);
    EXPECT_EQ(ScreenPlacement::cheatSheetTop(100, visible, std::nullopt), 523);
    EXPECT_EQ(ScreenPlacement::cheatSheetTop(900, visible, std::nullopt), 905);
    EXPECT_EQ(ScreenPlacement::cheatSheetTop(500, visible, 182.5), 723);
    // A band at 182.5 is already cleared by the centred sheet's bottom at 223. A band at 300
    // pushes the top to 300 + 12 + 500 = 812. One at 600 would go past the top, so the top is held
    // at 945 - 8 = 937.
    EXPECT_EQ(ScreenPlacement::cheatSheetTop(500, visible, 300), 812);
    EXPECT_EQ(ScreenPlacement::cheatSheetTop(500, visible, 600), 937);

    // cheatSheetKeptTop keeps a current top whose sheet still clears the band, as 812 and 900 do
    // over a band at 300. Otherwise it moves the top up to what cheatSheetTop gives, 812, or the
    // cap of 937.
    EXPECT_EQ(ScreenPlacement::cheatSheetKeptTop(700, 500, visible, std::nullopt), 700);
    EXPECT_EQ(ScreenPlacement::cheatSheetKeptTop(812, 500, visible, 300), 812);
    EXPECT_EQ(ScreenPlacement::cheatSheetKeptTop(900, 500, visible, 300), 900);
    EXPECT_EQ(ScreenPlacement::cheatSheetKeptTop(700, 500, visible, 300), 812);
    EXPECT_EQ(ScreenPlacement::cheatSheetKeptTop(700, 500, visible, 600), 937);
}

}  // namespace
}  // namespace vz
