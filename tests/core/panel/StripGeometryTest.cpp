/*
 * Checks the strip's geometric rules: the notch as the gap between the areas beside it, the strip
 * frame on a screen, the half-point thresholds for relayout and refit, the screen chosen from
 * strip or pointer, the key frames under the pointer, and the poll interval. SimScreens snapshots
 * let stripFrame and nearHoverZone be checked against a notched laptop layout.
 */
#include "core/panel/StripGeometry.hpp"

#include <gtest/gtest.h>

#include "core/panel/HoverSeed.hpp"
#include "core/panel/PollCadence.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "platform/sim/SimScreens.hpp"

namespace vz {
namespace {

const Rect screen{0, 0, 1512, 982};
const Rect left{0, 945, 656, 37};
const Rect right{856, 945, 656, 37};

TEST(StripGeometry, NotchRectAndHoverZone) {
    // The notch runs from the left area's end at 656 to the right area's start at 856; a missing
    // side, or a right area starting at 656 or earlier, gives none.
    EXPECT_EQ(StripGeometry::notchRect(screen, left, right), (Rect{656, 945, 200, 37}));
    EXPECT_EQ(StripGeometry::notchRect(screen, left, std::nullopt), std::nullopt);
    EXPECT_EQ(StripGeometry::notchRect(screen, std::nullopt, right), std::nullopt);
    EXPECT_EQ(StripGeometry::notchRect(screen, left, Rect{656, 945, 856, 37}), std::nullopt);
    EXPECT_EQ(StripGeometry::notchRect(screen, left, Rect{600, 945, 912, 37}), std::nullopt);

    const auto notch = StripGeometry::notchRect(screen, left, right);
    EXPECT_EQ(StripGeometry::hoverZone(notch, 37), notch);
    EXPECT_EQ(StripGeometry::hoverZone(notch, 0), std::nullopt);
    EXPECT_EQ(StripGeometry::hoverZone(std::nullopt, 37), std::nullopt);
}

TEST(StripGeometry, StripFrameIsThePlacementFrameBeforeRounding) {
    const Rect visible{0, 0, 1512, 945};
    const auto notch = StripGeometry::notchRect(screen, left, right);
    // With the notch the frame takes its 200 width at 32 high, spanning y 909 to 941, 4 below the
    // notch's 945; without one the 400.3 width is centred on 756, half of 1512, unrounded, and
    // ends 4 below the visible 945.
    EXPECT_EQ(StripGeometry::stripFrame({150, 20}, screen, visible, notch),
              (Rect{656, 909, 200, 32}));
    EXPECT_EQ(StripGeometry::stripFrame({400.3, 64}, screen, visible, std::nullopt),
              (Rect{756 - 200.15, 945 - 4 - 64, 400.3, 64}));

    SimScreens sim;
    sim.setScreens({SimScreens::notchedLaptop()});
    const auto placed = PlacementScreen::snapshot(sim.screens()).front();
    EXPECT_EQ(
        StripGeometry::stripFrame({300, 64}, placed.frame, placed.visibleFrame, placed.notch()),
        ScreenPlacement::frame({300, 64}, placed, StripPosition::top, {}, 0));
}

TEST(StripGeometry, RelayoutOnlyForChangesOverHalfAPoint) {
    const Rect r{100, 100, 400, 64};
    EXPECT_FALSE(StripGeometry::needsRelayout(r, r));
    // A shift of exactly 0.5 in any one coordinate or size is tolerated; 0.51 is not.
    EXPECT_FALSE(StripGeometry::needsRelayout(r, {100.5, 100, 400, 64}));
    EXPECT_TRUE(StripGeometry::needsRelayout(r, {100.51, 100, 400, 64}));
    EXPECT_TRUE(StripGeometry::needsRelayout(r, {100, 99.4, 400, 64}));
    EXPECT_TRUE(StripGeometry::needsRelayout(r, {100, 100, 400, 64.6}));
}

TEST(StripGeometry, RefitGrowsAtOnceAndShrinksLater) {
    using Refit = StripGeometry::Refit;
    // A larger dimension is applied now and a smaller one later: going from 300 × 60 to 400 × 44
    // applies 400 × 60 at once and 400 × 44 afterwards; changes under half a point give neither.
    EXPECT_EQ(StripGeometry::refit({300, 44}, {400, 44}), (Refit{Size{400, 44}, std::nullopt}));
    EXPECT_EQ(StripGeometry::refit({400, 44}, {300, 44}), (Refit{std::nullopt, Size{300, 44}}));
    EXPECT_EQ(StripGeometry::refit({300, 60}, {400, 44}), (Refit{Size{400, 60}, Size{400, 44}}));
    EXPECT_EQ(StripGeometry::refit({300, 44}, {300.4, 44}), (Refit{}));
    EXPECT_EQ(StripGeometry::refit({300, 44}, {300, 43.6}), (Refit{}));
}

TEST(StripGeometry, ScreenIndexOfTheStripOrThePointer) {
    const std::vector<Rect> screens{{0, 0, 1000, 800}, {1000, 0, 1000, 800}};
    EXPECT_EQ(StripGeometry::screenIndex(Rect{1200, 700, 400, 64}, {10, 10}, screens), 1u);
    // The strip's centre is on no screen: the pointer decides.
    EXPECT_EQ(StripGeometry::screenIndex(Rect{0, 5000, 400, 64}, {1500, 10}, screens), 1u);
    // With no strip the pointer decides: x 1000 is on the second screen, x 2000 gives 0, and an
    // empty screen list gives no index.
    EXPECT_EQ(StripGeometry::screenIndex(std::nullopt, {1000, 10}, screens), 1u);
    EXPECT_EQ(StripGeometry::screenIndex(std::nullopt, {2000, 10}, screens), 0u);
    EXPECT_EQ(StripGeometry::screenIndex(std::nullopt, {500, 800}, screens), 0u);
    EXPECT_EQ(StripGeometry::screenIndex(Rect{}, {}, {}), std::nullopt);
}

TEST(StripGeometry, CoversScreenWithinAPoint) {
    const Rect s{0, 0, 1512, 982};
    // Each edge may fall short by up to one point: 1 to 1511 covers, but a height of 979.5 ends
    // 1.5 short.
    EXPECT_TRUE(StripGeometry::coversScreen({1, 1, 1510, 980}, s));
    EXPECT_TRUE(StripGeometry::coversScreen({-10, -10, 2000, 2000}, s));
    EXPECT_FALSE(StripGeometry::coversScreen({1, 1, 1510, 979.5}, s));
    EXPECT_FALSE(StripGeometry::coversScreen({0, 0, 1512, 945}, s));
}

TEST(HoverSeed, MarksTheFramesUnderThePointer) {
    EXPECT_TRUE(HoverSeed::hovered({}, {0, 0}).empty());
    // The third frame is the 6-point gap between the first two keys; x 50 lands only in it, so a
    // frame's right and bottom edges lie outside it and its left and top edges inside.
    const std::vector<Rect> frames{{0, 0, 50, 48}, {56, 0, 50, 48}, {50, 0, 6, 48}};
    EXPECT_EQ(HoverSeed::hovered(frames, {50, 10}), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(HoverSeed::hovered(frames, {0, 0}), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(HoverSeed::hovered(frames, {60, 48}), (std::vector<bool>{false, false, false}));
}

struct CadenceCase {
    bool visible;
    bool busy;
    bool hoverWatch;
    bool nearNotch;
    double interval;
};

TEST(PollCadence, IntervalTable) {
    // Visible or busy gives 0.1 s; otherwise hover watching gives 0.1 near the notch and 0.25 away
    // from it, and without watching even being near gives 1.0.
    const std::vector<CadenceCase> cases{
        {true, false, false, false, 0.1}, {true, false, true, false, 0.1},
        {false, true, false, false, 0.1}, {false, true, true, false, 0.1},
        {false, false, true, true, 0.1},  {false, false, true, false, 0.25},
        {false, false, false, true, 1.0}, {false, false, false, false, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PollCadence::interval(c.visible, c.busy, c.hoverWatch, c.nearNotch), c.interval)
            << c.visible << c.busy << c.hoverWatch << c.nearNotch;
    }
}

TEST(PollCadence, NearAHoverZone) {
    SimScreens sim;
    sim.setScreens(
        {SimScreens::plainDisplay(0, 0, 1920, 1080, 1), SimScreens::notchedLaptop(1920, 0, 2)});
    const auto screens = PlacementScreen::snapshot(sim.screens());
    const auto near = [&](Point p, StripScreenChoice choice = StripScreenChoice::all,
                          StripPosition position = StripPosition::top) {
        return PollCadence::nearHoverZone(screens, p, choice, position);
    };
    // The notch spans x = 2576…2776, y = 945…982.
    EXPECT_TRUE(near({2676, 795}));   // 150 points below
    EXPECT_FALSE(near({2676, 695}));  // 250 points below
    EXPECT_TRUE(near({2376, 960}));   // 200 points left: edge included
    EXPECT_FALSE(near({2976, 960}));  // 200 points right: edge excluded
    // Choosing only the main screen, or a bottom strip, leaves this point inside the notch not
    // near.
    EXPECT_FALSE(near({2676, 960}, StripScreenChoice::main));
    EXPECT_FALSE(near({2676, 960}, StripScreenChoice::all, StripPosition::bottom));
    const bool watching = true;
    // Fed into interval with hover watching on, 150 points below the notch gives 0.1 s and 250
    // below gives 0.25 s.
    EXPECT_EQ(PollCadence::interval(false, false, watching, near({2676, 795})), 0.1);
    EXPECT_EQ(PollCadence::interval(false, false, watching, near({2676, 695})), 0.25);
}

}  // namespace
}  // namespace vz
