/*
 * Checks how EditorCapacity fits places onto the strip. report() takes place widths, leading
 * widths, a count cap and a width budget. It reports how many places are shown, how many fall
 * outside the budget or the cap, an optional key cap and the strip's width. Given an app name and
 * a measuring function, it tries a named chip, then the icon, then no chip. insertionDrops and
 * EditorDropMath's insertion index and no-op rule are checked last.
 */
#include <gtest/gtest.h>

#include "core/editing/EditorCapacity.hpp"
#include "core/editing/EditorDropMath.hpp"

namespace vz {
namespace {

using Report = EditorCapacity::Report;

TEST(EditorCapacity, CountCapAndWidthBudget) {
    struct Case {
        const char* name;
        std::vector<double> widths;
        std::vector<double> leading;
        double budget;
        int shown, overBudget, overCap;
    };
    // In the last but one case, 5 leading places of 50 take 250 of the 300 budget and leave one
    // slot under the cap of 6. The first 100 is over budget, and the other two are over the cap.
    const Case cases[] = {
        {"nothing to show", {}, {}, 500, 0, 0, 0},
        {"two leading, eight narrow", std::vector<double>(8, 52), {52, 52}, 2000, 4, 0, 4},
        {"out of width after one", {100, 100, 100}, {}, 200, 1, 2, 0},
        {"out of width before the cap", {100, 100, 100}, std::vector<double>(5, 50), 300, 0, 1, 2},
        {"everything fits", {60, 70}, {}, 500, 2, 0, 0},
    };
    for (const auto& c : cases) {
        const Report r = EditorCapacity::report(c.widths, c.leading, 6, c.budget);
        EXPECT_EQ(r.total, static_cast<int>(c.widths.size())) << c.name;
        EXPECT_EQ(r.shown, c.shown) << c.name;
        EXPECT_EQ(r.overBudget, c.overBudget) << c.name;
        EXPECT_EQ(r.overCap(), c.overCap) << c.name;
        EXPECT_EQ(r.dropsSome(), c.shown < r.total) << c.name;
        EXPECT_EQ(r.budget, c.budget) << c.name;
    }

    // A wide place is tested at 112 and shown with a cap that squeezes it.
    const Report wide = EditorCapacity::report({300}, {}, 6, 200);
    EXPECT_EQ(wide.shown, 1);
    EXPECT_EQ(wide.keyCap, 184);
    EXPECT_EQ(wide.width, 200);
    const Report fits = EditorCapacity::report({60, 70}, {50}, 6, 500);
    EXPECT_EQ(fits.keyCap, std::nullopt);
    // 16 + 50 + 60 + 70 + 12 gives 208, within the 500 budget, and no key cap is set.
    EXPECT_EQ(fits.width, 16 + 50 + 60 + 70 + 12);
}

TEST(EditorCapacity, AppChipStyleIsChosenAsTheLiveStripDoes) {
    const auto measure = [](std::string_view, const StripMetrics::Font&) { return 100.0; };
    const std::vector<double> widths = {200, 200, 200};
    const double maxWidth = 600;  // the buttons' budget is 556 without a chip

    // Without a name only the chipless budget is tried.
    EXPECT_EQ(EditorCapacity::report(widths, {}, 6, maxWidth, std::nullopt, measure),
              EditorCapacity::report(widths, {}, 6, 556));
    // An empty name takes the icon's 42.
    EXPECT_EQ(EditorCapacity::report({60}, {}, 6, maxWidth, "", measure),
              EditorCapacity::report({60}, {}, 6, 514));
    // A named chip of 100 + 38 + 12 would squeeze the keys below 128: the icon is shown.
    const Report full = EditorCapacity::report(widths, {}, 6, 406);
    ASSERT_EQ(full.shown, 3);
    ASSERT_LT(*full.keyCap, 128);
    // The named chip costs 100 + 38 + 12 = 150 of the 556, leaving 406; the icon costs 42, leaving
    // 514.
    EXPECT_EQ(EditorCapacity::report(widths, {}, 6, maxWidth, "Example", measure),
              EditorCapacity::report(widths, {}, 6, 514));
    // Narrow keys leave room for the full chip.
    EXPECT_EQ(EditorCapacity::report({60, 60}, {}, 6, maxWidth, "Example", measure),
              EditorCapacity::report({60, 60}, {}, 6, 406));
    // When nothing is acceptable the chipless report stands.
    const std::vector<double> many(6, 112);
    EXPECT_EQ(EditorCapacity::report(many, {}, 6, 300, "Example", measure),
              EditorCapacity::report(many, {}, 6, 256));
}

TEST(EditorCapacity, InsertionDropsClampsTheIndex) {
    const std::vector<double> widths = {60, 60};
    // Indexes below 0 or past the end are clamped; a cap of 2 or a budget of 150 leaves no room
    // for a third place of 60.
    for (int index : {-1, 0, 1, 2, 99}) {
        EXPECT_FALSE(EditorCapacity::insertionDrops(widths, 60, index, {}, 6, 500)) << index;
        EXPECT_TRUE(EditorCapacity::insertionDrops(widths, 60, index, {}, 2, 500)) << index;
        EXPECT_TRUE(EditorCapacity::insertionDrops(widths, 60, index, {}, 6, 150)) << index;
    }
}

TEST(EditorDropMath, InsertionIndexAndNoOps) {
    const std::vector<double> mids = {30, 90, 150};
    // The index counts midpoints strictly below x: 30 equals the first midpoint and gives 0, while
    // 31 passes it and gives 1.
    EXPECT_EQ(EditorDropMath::insertionIndex(30, mids), 0);
    EXPECT_EQ(EditorDropMath::insertionIndex(31, mids), 1);
    EXPECT_EQ(EditorDropMath::insertionIndex(400, mids), 3);
    EXPECT_EQ(EditorDropMath::insertionIndex(-5, {}), 0);
    // Place 2 dropped at index 2 or 3 lands where it already is; 1 and 4 move it.
    EXPECT_TRUE(EditorDropMath::isNoOp(2, 2));
    EXPECT_TRUE(EditorDropMath::isNoOp(2, 3));
    EXPECT_FALSE(EditorDropMath::isNoOp(2, 1));
    EXPECT_FALSE(EditorDropMath::isNoOp(2, 4));
}

}  // namespace
}  // namespace vz
