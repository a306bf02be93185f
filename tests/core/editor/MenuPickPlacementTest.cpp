/*
 * Tests where the menu pick panel opens beside the editor window. Reading Rect and Size as origin
 * and extent with y growing upward, every expected origin follows from an 8-point gap and a clamp
 * to the visible frame. Right of the window: 100 + 700 + 8 = 808, with tops level: 200 + 600 - 520
 * = 280. Left when the right overflows: 600 - 8 - 360 = 232. Pushed to x 0 when neither side fits.
 * The y value is clamped to 0 below, and to 875 - 520 = 355 above.
 */
#include "core/editor/MenuPickPlacement.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(MenuPickPlacement, OpensBesideTheWindowAndStaysOnTheScreen) {
    // The visible frame and panel size are shared by every case below.
    const Rect visible(0, 0, 1440, 875);
    const Size panel(360, 520);
    const struct {
        const char* what;
        Rect window;
        Point origin;
    } cases[] = {
        {"to the right, tops level", Rect(100, 200, 700, 600), Point(808, 280)},
        {"to the left when the right has no room", Rect(600, 200, 700, 600), Point(232, 280)},
        {"pushed inside when neither side has room", Rect(200, 100, 1100, 500), Point(0, 80)},
        {"never below the visible frame", Rect(100, 0, 700, 300), Point(808, 0)},
        {"never above it", Rect(100, 500, 700, 600), Point(808, 355)},
    };
    for (const auto& c : cases) {
        // The case description names the failing case in the message.
        EXPECT_EQ(MenuPickPlacement::origin(c.window, visible, panel), c.origin) << c.what;
    }
}

}  // namespace
}  // namespace vz
