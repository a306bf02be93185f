/*
 * Checks StripLayout's width arithmetic and how a row of strip buttons is fitted into a width
 * budget. Widths come from ButtonWidth callbacks, either a constant or one built on FakeMeasure.
 * fit drops buttons by priority and measures again after each drop. fitWithTrailing and
 * fitWithAppChip then share the budget with the search button, live chips and the app chip,
 * capping key widths through keyCap. NaN and infinite widths are checked too.
 */
#include "core/panel/StripLayout.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "core/configuration/ButtonFace.hpp"
#include "support/StripButtons.hpp"

namespace vz {
namespace {

using test::button;
using test::contextButton;
using test::pinned;
using test::preset;
using test::titles;
using Chip = StripLayout::ChipStyle;

// Every key is 100 points wide wherever it stands.
const StripLayout::ButtonWidth hundred = [](const StripButton&, std::size_t) { return 100.0; };

// Texts measure 10 points a character; the last font asked for is kept.
struct FakeMeasure {
    std::optional<StripMetrics::Font> lastFont;
    StripLayout::TextWidth function() {
        return [this](std::string_view text, const StripMetrics::Font& font) {
            lastFont = font;
            // The extra 0.2 makes every width fractional; expected values show it rounded up, so
            // "Save" at 40.2 counts as 41.
            return 10.0 * static_cast<double>(text.size()) + 0.2;
        };
    }
};

TEST(StripLayout, RowWidths) {
    // Expected values follow 16 of padding plus the widths plus 6 between neighbours: 16 + 70 =
    // 86, and a cap of 100 counts the 200 key as 100 (16 + 220 + 12). compressedWidth's 182
    // matches the 200 key held to 112.
    EXPECT_EQ(StripLayout::stripWidth({}, std::nullopt), 16);
    EXPECT_EQ(StripLayout::stripWidth({70}, std::nullopt), 86);
    EXPECT_EQ(StripLayout::stripWidth({70, 200, 50}, std::nullopt), 16 + 320 + 12);
    EXPECT_EQ(StripLayout::stripWidth({70, 200, 50}, 100.0), 16 + 220 + 12);
    EXPECT_EQ(StripLayout::compressedWidth({70, 200}), 16 + 182 + 6);
    EXPECT_EQ(StripLayout::trailingWidth(-1), 0);
    EXPECT_EQ(StripLayout::trailingWidth(0), 0);
    // trailingWidth is 0 for a count of zero or less, otherwise 44 plus 38 for each further item:
    // 3 gives 44 + 76 = 120.
    EXPECT_EQ(StripLayout::trailingWidth(1), 44);
    EXPECT_EQ(StripLayout::trailingWidth(3), 120);
    EXPECT_EQ(StripLayout::rowBudget(StripLayout::defaultMaxWidth), StripLayout::defaultRowBudget);
    EXPECT_EQ(StripMetrics::stripHeight, 64);
}

TEST(StripLayout, MaximumWidthPerVisibleWidth) {
    // From 936 up the maximum is 840; below that it is 96 less (900 → 804) until it reaches 620,
    // which holds down to 636; under 636 it is 16 less (500 → 484).
    const std::map<double, double> cases{{1512, 840}, {936, 840}, {900, 804}, {800, 704},
                                         {716, 620},  {700, 620}, {640, 620}, {636, 620},
                                         {500, 484},  {200, 184}};
    for (const auto& [visible, expected] : cases) {
        EXPECT_EQ(StripLayout::maxWidth(visible), expected) << visible;
    }
}

TEST(StripLayout, KeyWidthsFromMeasuredLabels) {
    FakeMeasure measure;
    StripButton save = button("Save");  // 40.2 wide: ceil 41
    // The width is 41 for the label, 44 more, and 14 for a reserved number, which enabled keys at
    // indexes 0 to 5 get; index 6 and the disabled key go without it.
    EXPECT_EQ(StripLayout::measuredWidth(save, 0, false, measure.function()), 41 + 44 + 14);
    EXPECT_EQ(StripLayout::measuredWidth(save, 5, false, measure.function()), 41 + 44 + 14);
    EXPECT_EQ(StripLayout::measuredWidth(save, 6, false, measure.function()), 41 + 44);
    save.enabled = false;
    EXPECT_FALSE(StripLayout::reservesNumber(save, 0));
    EXPECT_EQ(StripLayout::measuredWidth(save, 0, false, measure.function()), 41 + 44);
    EXPECT_EQ(measure.lastFont, StripMetrics::labelFont(false));

    StripButton tiny = button("");  // no label at all: 0.2 wide
    // With the monospaced flag an empty label gives 52 rather than 1 + 44, and buttonWidth(0.2,
    // false, true) agrees; buttonWidth(40.2, true, false) rebuilds 41 + 44 + 14.
    EXPECT_EQ(StripLayout::measuredWidth(tiny, 9, true, measure.function()), 52);
    EXPECT_EQ(measure.lastFont->name, std::optional<std::string>("Menlo-Bold"));
    EXPECT_EQ(StripLayout::buttonWidth(0.2, false, true), 52);
    EXPECT_EQ(StripLayout::buttonWidth(40.2, true, false), 99);
}

TEST(StripLayout, ShownLabelFallsBackToTheShortTitle) {
    StripButton b = button("Export as PDF…");
    EXPECT_EQ(StripLayout::shownLabel(b), "Export as PDF…");
    b.label.clear();
    EXPECT_EQ(StripLayout::shownLabel(b), ButtonFace::label("Export as PDF…", 11));
}

TEST(StripLayout, MonospacedSwitchIsTheDefaultOfMeasuring) {
    FakeMeasure measure;
    // monospacedLabels is a shared static switch that measuredWidth without a flag and labelFont()
    // follow; it is set back to false below so later tests measure with the proportional font.
    StripMetrics::monospacedLabels = true;
    StripLayout::measuredWidth(button("Copy"), 0, measure.function());
    EXPECT_EQ(measure.lastFont, StripMetrics::labelFont(true));
    EXPECT_EQ(StripMetrics::labelFont(), StripMetrics::labelFont(true));
    StripMetrics::monospacedLabels = false;
    EXPECT_EQ(StripMetrics::appNameFont().fallback.size, 13);
    EXPECT_EQ(StripMetrics::appNameFont().name, std::nullopt);
}

TEST(StripLayout, AppChipWidths) {
    FakeMeasure measure;
    const auto m = measure.function();
    // "Notes" measures 50.2 and counts as 51; the 23-character name would be 231 but gives 104. A
    // full chip is the name plus 38 (89), and its slot is 12 more (101); an absent or empty name
    // gives a 30-wide chip in a 42 slot, the slot an icon chip also takes.
    EXPECT_EQ(StripLayout::appChipNameWidth(std::string("Notes"), false, m), 51);
    EXPECT_EQ(StripLayout::appChipNameWidth(std::string("A very long application"), false, m), 104);
    EXPECT_EQ(StripLayout::appChipNameWidth(std::nullopt, false, m), 0);
    EXPECT_EQ(StripLayout::appChipWidth(std::string("Notes"), Chip::full, m), 89);
    EXPECT_EQ(StripLayout::appChipSlot(std::string("Notes"), Chip::full, m), 101);
    for (const std::optional<std::string>& none :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        EXPECT_EQ(StripLayout::appChipWidth(none, Chip::full, m), 30);
        EXPECT_EQ(StripLayout::appChipSlot(none, Chip::full, m), 42);
    }
    EXPECT_EQ(StripLayout::appChipSlot(std::string("Notes"), Chip::icon, m), 42);
    EXPECT_EQ(StripLayout::appChipSlot(std::string("Notes"), Chip::none, m), 0);
}

struct KeyCapCase {
    std::vector<double> widths;
    double budget;
    std::optional<double> cap;
};

TEST(StripLayout, KeyCap) {
    // The cap c solves 16 + sum of min(width, c) + 6 per gap = budget: for 60, 200 and 300 in 400,
    // 16 + 60 + 2c + 12 = 400 gives 156. Half a point of overrun is allowed, so 112 each, making
    // 246, fits 245.6 but not 245.4.
    const std::vector<KeyCapCase> cases{
        {{}, 10, std::nullopt},
        {{60, 200, 300}, 400, 156.0},
        // Fits within half a point of the budget: no cap.
        {{100, 100}, 221.5, std::nullopt},
        // Even 112 each leaves the row more than half a point too wide.
        {{300, 300}, 245.4, std::nullopt},
        // Within half a point at 112 each: the cap is never below 112.
        {{300, 300}, 245.6, 112.0},
        {{300, 300, 50}, 500, 211.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripLayout::keyCap(c.widths, c.budget), c.cap) << c.budget;
    }
}

TEST(StripLayout, AWidthThatIsNotANumberCountsAsZero) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const StripLayout::TextWidth broken = [&](std::string_view text, const StripMetrics::Font&) {
        return text == "Save" ? nan : inf;
    };
    const double bare = StripLayout::buttonWidth(0, false, false);
    EXPECT_EQ(StripLayout::measuredWidth(button("Save"), 9, false, broken), bare);
    EXPECT_EQ(StripLayout::measuredWidth(button("Open"), 9, false, broken), bare);
    EXPECT_EQ(StripLayout::buttonWidth(nan, false, false), bare);
    EXPECT_EQ(StripLayout::appChipNameWidth("Notes", false, broken), 0);
    // NaN and -inf add no width but still count as keys: 16 + 70 plus two gaps of 6 is 98.
    EXPECT_EQ(StripLayout::stripWidth({70, nan, -inf}, std::nullopt), 86 + 12);
    EXPECT_EQ(StripLayout::keyCap({300, nan, 300, inf}, 400),
              StripLayout::keyCap({300, 0, 300, 0}, 400));

    // Every other key unmeasurable: the row is fitted as if those keys were 0 wide, not kept whole.
    std::vector<StripButton> row;
    for (int i = 0; i < 12; ++i) {
        row.push_back(button("K" + std::to_string(i)));
    }
    const auto everyOther = [](double odd) {
        return [odd](const StripButton&, std::size_t index) { return index % 2 ? odd : 300.0; };
    };
    // Even-indexed keys are 300 wide, so twelve keys cannot fit in 700 and some are dropped; the
    // odd NaN keys must be handled exactly as if they measured 0.
    const auto fitted = StripLayout::fit(row, 700, everyOther(nan));
    EXPECT_LT(fitted.size(), row.size());
    EXPECT_EQ(titles(fitted), titles(StripLayout::fit(row, 700, everyOther(0))));
    EXPECT_EQ(StripLayout::fitWithTrailing(row, 2, 0, 700, everyOther(nan)),
              StripLayout::fitWithTrailing(row, 2, 0, 700, everyOther(0)));
}

// Six keys of 100 points: x, p, s, y, z, w; budgets that leave 6, 5, … 1 keys.
TEST(StripLayout, FitDropsPlainThenContextThenPresetThenPinned) {
    // An n-key row needs 16 + 100n + 6(n - 1): 646 for six, 540 for five, 434 for four, 328 for
    // three, so one point less drops the next key. Plain keys go first from the end, then context
    // keys, then the preset; the pinned key stays even at 0.
    const std::vector<StripButton> row{contextButton("X"), pinned("P"),        preset("S"),
                                       button("Y"),        contextButton("Z"), button("W")};
    const std::vector<std::pair<double, std::vector<std::string>>> cases{
        {646, {"X", "P", "S", "Y", "Z", "W"}},
        {645, {"X", "P", "S", "Y", "Z"}},
        {540, {"X", "P", "S", "Y", "Z"}},
        {539, {"X", "P", "S", "Z"}},
        {434, {"X", "P", "S", "Z"}},
        {433, {"X", "P", "S"}},
        {327, {"P", "S"}},
        {221, {"P"}},
        {0, {"P"}},
    };
    for (const auto& [budget, kept] : cases) {
        EXPECT_EQ(titles(StripLayout::fit(row, budget, hundred)), kept) << budget;
    }
}

TEST(StripLayout, FitNeverDropsTheLastButton) {
    const std::vector<StripButton> one{button("Alone")};
    // A lone button is kept although 10 points cannot hold it. At a budget of 0 only the pinned C
    // is left, and at 328 the later plain button D is dropped.
    EXPECT_EQ(StripLayout::fit(one, 10, hundred), one);
    const std::vector<StripButton> row{button("A"), contextButton("B"), pinned("C"), button("D")};
    EXPECT_EQ(titles(StripLayout::fit(row, 0, hundred)), (std::vector<std::string>{"C"}));
    EXPECT_EQ(titles(StripLayout::fit(row, 328, hundred)),
              (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(titles(StripLayout::fit(row, 327, hundred)), (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(StripLayout::fit({}, 0, hundred).empty());
}

TEST(StripLayout, FitMeasuresAgainAfterEveryDrop) {
    // Keys are 55 wide, 69 when they reserve a number (enabled, among the first six).
    FakeMeasure measure;
    const auto m = measure.function();
    const StripLayout::ButtonWidth width = [&](const StripButton& b, std::size_t i) {
        return StripLayout::measuredWidth(b, i, false, m);
    };
    std::vector<StripButton> row;
    for (const char* t : {"A", "B", "C", "D", "E", "F"}) {
        row.push_back(button(t));
    }
    row.push_back(pinned("G"));
    // Dropping F moves G to position 5, where it grows from 55 to 69: six keys of 69 need 460.
    EXPECT_EQ(StripLayout::fit(row, 460, width).size(), 6u);
    EXPECT_EQ(titles(StripLayout::fit(row, 459, width)),
              (std::vector<std::string>{"A", "B", "C", "D", "G"}));
}

TEST(StripLayout, TrailingControlsNeverCostAPriorityButton) {
    // Plain buttons make room for the search button and live chips.
    const std::vector<StripButton> plain{button("A"), button("B"), button("C")};
    // Search plus two live chips are three trailing items, 120 points, leaving 280; three keys
    // need 328 but two need only 222, so C is dropped.
    auto fitted = StripLayout::fitWithTrailing(plain, 2, 0, 400, hundred);
    EXPECT_EQ(titles(fitted.buttons), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(fitted.showsSearch);
    EXPECT_EQ(fitted.liveChips, 2);
    EXPECT_EQ(fitted.budget, 280);
    EXPECT_EQ(fitted.chip, Chip::none);

    // Live chips are given up one at a time, the search button last.
    const std::vector<StripButton> two{pinned("A"), pinned("B")};
    // Pinned A and B need 222. With two chips only 180 would be left, so both chips go, and the
    // search button alone leaves 300 - 44 = 256.
    fitted = StripLayout::fitWithTrailing(two, 2, 0, 300, hundred);
    EXPECT_EQ(fitted.buttons, two);
    EXPECT_TRUE(fitted.showsSearch);
    EXPECT_EQ(fitted.liveChips, 0);
    EXPECT_EQ(fitted.budget, 256);

    // A negative count is no live chip.
    EXPECT_EQ(StripLayout::fitWithTrailing(two, -4, 0, 300, hundred), fitted);
    EXPECT_EQ(StripLayout::fitWithSearch(two, 300, hundred), (StripLayout::SearchFit{two, true}));

    // When even the search button costs a priority button, the whole budget goes to buttons.
    const std::vector<StripButton> three{pinned("A"), preset("B"), contextButton("C")};
    // The three keys need 328, and 370 - 20 - 44 = 306 would cost one of them, so the search
    // button goes and the buttons get 370 - 20 = 350, enough without a cap.
    fitted = StripLayout::fitWithTrailing(three, 1, 20, 370, hundred);
    EXPECT_EQ(fitted.buttons, three);
    EXPECT_FALSE(fitted.showsSearch);
    EXPECT_EQ(fitted.liveChips, 0);
    EXPECT_EQ(fitted.budget, 350);
    EXPECT_EQ(fitted.keyCap, std::nullopt);
}

TEST(StripLayout, TrailingFitCarriesTheKeyCap) {
    const StripLayout::ButtonWidth wide = [](const StripButton&, std::size_t) { return 200.0; };
    const std::vector<StripButton> two{button("A"), button("B")};
    const auto fitted = StripLayout::fitWithTrailing(two, 0, 0, 400, wide);
    // 400 - 44 for search leaves 356; the two 200 keys need 422, so instead of B being dropped
    // both are capped at (356 - 16 - 6) / 2 = 167.
    EXPECT_EQ(fitted.budget, 356);
    EXPECT_EQ(fitted.keyCap, 167.0);
}

TEST(StripLayout, AppChipFullIconOrNone) {
    FakeMeasure measure;
    const auto m = measure.function();
    const StripLayout::ButtonWidth wide = [](const StripButton&, std::size_t) { return 200.0; };
    const std::vector<StripButton> two{button("A"), button("B")};
    const std::optional<std::string> name = "Notes";  // full slot 101

    auto fitted = StripLayout::fitWithAppChip(two, 0, name, 0, 600, wide, m);
    EXPECT_EQ(fitted.chip, Chip::full);
    EXPECT_TRUE(fitted.showsAppChip());
    EXPECT_EQ(fitted.budget, 600 - 101 - 44);

    // The full chip would cap the keys at 112; the icon costs no button.
    fitted = StripLayout::fitWithAppChip(two, 0, name, 0, 391, wide, m);
    EXPECT_EQ(fitted.chip, Chip::icon);
    EXPECT_EQ(fitted.buttons, two);
    // With the full chip, 391 - 101 - 44 = 246 leaves (246 - 22) / 2 = 112 per key; the icon's 305
    // leaves 141.
    EXPECT_EQ(fitted.budget, 391 - 42 - 44);

    // Even the icon would drop the search button.
    const std::vector<StripButton> pins{pinned("A"), pinned("B")};
    // Even the 42 icon slot leaves 214, a cap of 96 below 112, while no chip leaves 256 and a cap
    // of 117; so the result matches fitWithTrailing with no app chip.
    fitted = StripLayout::fitWithAppChip(pins, 0, name, 0, 300, wide, m);
    EXPECT_EQ(fitted.chip, Chip::none);
    EXPECT_TRUE(fitted.showsSearch);
    EXPECT_EQ(fitted, StripLayout::fitWithTrailing(pins, 0, 0, 300, wide));
}

}  // namespace
}  // namespace vz
