/*
 * Tests EditorStageText, which turns an EditorCapacity::Report, together with counts of leading
 * custom commands and pins, into the strip editor's labels, help, accessibility values, place
 * numbers and notes. Each test builds a report with the local helper and compares the exact
 * strings or optionals that come back. Across the tests the strip has six places, and commands and
 * pins that come first use them up before the strip's own items.
 */
#include "core/editor/EditorStageText.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

// Sets only the five fields these texts read and leaves the rest of the report at its defaults.
EditorCapacity::Report report(int shown, int total, int overBudget, double width, double budget) {
    EditorCapacity::Report r;
    r.shown = shown;
    r.total = total;
    r.overBudget = overBudget;
    r.width = width;
    r.budget = budget;
    return r;
}

TEST(EditorStageTextTest, AnEmptyStripAsksForCommandsAndHasNoValue) {
    // A total of zero counts as empty, and the value is then the empty string rather than a count.
    const auto empty = report(0, 0, 0, 0, 600);
    EXPECT_TRUE(EditorStageText::isEmpty(empty, 0));
    EXPECT_EQ(EditorStageText::capacityLabel(empty, 0), "Nothing on the strip yet");
    EXPECT_EQ(EditorStageText::capacityHelp(empty, 0),
              "Add commands from below; the strip has six places.");
    EXPECT_EQ(EditorStageText::capacityValue(empty, 0), "");
    // Leading pins alone are not empty.
    EXPECT_FALSE(EditorStageText::isEmpty(empty, 2));
}

TEST(EditorStageTextTest, CapacityExplainsBothLimitsWithRoundedPoints) {
    // Seven commands and six shown makes warns true even with nothing over budget. Points are
    // rounded, so 517.4 gives 517 and 611.6 gives 612.
    const auto r = report(6, 7, 0, 517.4, 611.6);
    EXPECT_TRUE(EditorStageText::warns(r));
    EXPECT_EQ(EditorStageText::capacityLabel(r, 0), "6 of 6 places used · 1 won't show");
    EXPECT_EQ(EditorStageText::capacityHelp(r, 0),
              "Two limits: the strip has six places, and on this display its commands share 612 "
              "points of width beside the app and the search key. Long names are shortened "
              "before a command is left out. The bar shows width: 517 of 612 points.");
    EXPECT_EQ(EditorStageText::capacityValue(r, 0),
              "6 of 6 places, 517 of 612 points of width used");
    // Places counted with the pins, never past six.
    EXPECT_EQ(EditorStageText::capacityValue(report(3, 3, 0, 200, 600), 2),
              "5 of 6 places, 200 of 600 points of width used");
    EXPECT_EQ(EditorStageText::capacityValue(report(5, 5, 0, 200, 600), 2),
              "6 of 6 places, 200 of 600 points of width used");
}

TEST(EditorStageTextTest, OnlyTheFirstSixPlacesOfTheRealStripCarryANumber) {
    struct Case {
        int index;
        int leading;
        bool shown;
        std::optional<int> number;
    };
    // The number is index + leading + 1 while that stays within six: index 3 after 2 gives 6, and
    // index 4 after 2 would give 7, so it gets none. A place that isn't shown, or one behind six
    // leading items, also gets none.
    const std::vector<Case> cases = {
        {0, 0, true, 1},
        {5, 0, true, 6},
        {6, 0, true, std::nullopt},
        {0, 2, true, 3},
        {3, 2, true, 6},
        {4, 2, true, std::nullopt},
        {0, 0, false, std::nullopt},
        {0, 6, true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorStageText::number(c.index, c.leading, c.shown), c.number)
            << c.index << " after " << c.leading;
    }
}

TEST(EditorStageTextTest, NotesNameDimmedCommandsAndWhatComesFirst) {
    // No note comes back when shown equals total. Four of five shown gives one hidden; with
    // nothing over budget the note blames places, and with two over budget it blames width or
    // places.
    EXPECT_FALSE(EditorStageText::dimmedNote(report(3, 3, 0, 0, 0), 0, 0));
    EXPECT_EQ(EditorStageText::dimmedNote(report(4, 5, 0, 0, 0), 0, 2),
              "1 dimmed command won't show: the strip has six places. They fill in when a menu "
              "command is missing.");
    EXPECT_EQ(EditorStageText::dimmedNote(report(2, 5, 2, 0, 0), 0, 0),
              "3 dimmed commands won't show: the strip runs out of width or places.");
    // What comes first takes every place: the note says by whom, and nothing fills in.
    struct Full {
        int commands;
        int pins;
        const char* note;
    };
    // When commands plus pins reach six, the note names which of the two came first, and the
    // fill-in sentence is dropped.
    for (const Full& c : std::vector<Full>{
             {4, 2, "the custom commands and pins that come first take all six places."},
             {6, 0, "the custom commands that come first take all six places."},
             {0, 6, "the pins that come first take all six places."},
         }) {
        EXPECT_EQ(EditorStageText::dimmedNote(report(0, 3, 0, 0, 0), c.commands, c.pins),
                  std::string("3 dimmed commands won't show: ") + c.note);
    }

    struct Ahead {
        int commands;
        int pins;
        std::optional<std::string> note;
    };
    // Each count is worded in the singular for one and the plural otherwise, and a count of zero
    // is left out of the sentence entirely.
    for (const Ahead& c : std::vector<Ahead>{
             {0, 0, std::nullopt},
             {0, 1, "1 pin comes first on the real strip."},
             {0, 2, "2 pins come first on the real strip."},
             {1, 0, "1 custom command comes first on the real strip."},
             {4, 2, "4 custom commands and 2 pins come first on the real strip."},
             {1, 1, "1 custom command and 1 pin come first on the real strip."},
         }) {
        EXPECT_EQ(EditorStageText::aheadNote(c.commands, c.pins), c.note)
            << c.commands << " commands, " << c.pins << " pins";
    }
}

TEST(EditorStageTextTest, APlaceLeftOffSaysWhetherWidthOrPlacesKeepItBack) {
    // Two shown, the next one left out for width, the last two by the places.
    const auto r = report(2, 5, 1, 0, 0);
    EXPECT_EQ(EditorStageText::hiddenReason(r, 1, 0, 2), std::nullopt);
    EXPECT_EQ(EditorStageText::hiddenReason(r, 2, 0, 2), "the strip runs out of width");
    EXPECT_EQ(EditorStageText::hiddenReason(r, 3, 0, 2), "the strip is full");
    EXPECT_EQ(EditorStageText::hiddenReason(report(0, 2, 0, 0, 0), 0, 4, 2),
              "the custom commands and pins that come first take all six places");
}

TEST(EditorStageTextTest, SlotTextsSayWhereAPlaceIsAndWhatKeepsItBack) {
    const std::optional<std::string> full = "the strip is full";
    // The index is zero-based, so 2 is read as place 3.
    EXPECT_EQ(EditorStageText::slotLabel("Copy", 2, 7), "Copy, place 3 of 7");
    // An unfinished message wins over a hidden reason. With neither, the help lists the move and
    // remove keys.
    EXPECT_EQ(EditorStageText::slotHelp("Copy", std::string("Record the keys."), full),
              "Copy: not finished, Record the keys.");
    EXPECT_EQ(EditorStageText::slotHelp("Copy", std::nullopt, full),
              "Copy: not shown, the strip is full");
    EXPECT_EQ(EditorStageText::slotHelp("Copy", std::nullopt, std::nullopt),
              "Copy · ⌥← ⌥→ move, ⌫ removes");
    // A false first argument gives "not finished" even when a reason is passed. With true and no
    // reason the value is empty.
    EXPECT_EQ(EditorStageText::slotValue(false, full), "not finished");
    EXPECT_EQ(EditorStageText::slotValue(true, full), "not shown, the strip is full");
    EXPECT_EQ(EditorStageText::slotValue(true, std::string("the strip runs out of width")),
              "not shown, the strip runs out of width");
    EXPECT_EQ(EditorStageText::slotValue(true, std::nullopt), "");
}

}  // namespace
}  // namespace vz
