/*
 * Checks MenuSearch's pure functions. These choose the candidate items from a menu scan, score a
 * query against a title, rank candidates into a limited list of SearchResults, and format
 * breadcrumbs, shortcuts, the field label and pin messages. The cases pin scores into bands: 1000
 * for an equal title, about 900 for a prefix, about 800 for a later word start, about 600 for text
 * contained elsewhere and about 300 for a subsequence. Each band is lowered by a small, capped
 * penalty.
 */
#include "core/search/MenuSearch.hpp"

#include <gtest/gtest.h>

#include "core/configuration/StripPreferences.hpp"
#include "core/search/PinOutcome.hpp"
#include "core/search/SearchSnapshot.hpp"
#include "tests/core/search/SearchItems.hpp"

namespace vz {
namespace {

using test::searchItem;
using test::titles;

TEST(MenuSearch, CandidatesAreEnabledAllowedLeavesFirstOfEachPath) {
    const std::vector<MenuItemInfo> items = {
        searchItem({"Format", "Font"}),  // opens a submenu
        searchItem({"Format", "Font", "Bold"}),
        searchItem({"Format", "Font", "Bold"}),    // the same path again
        searchItem({"Edit", "Transform"}, false),  // disabled
        searchItem({"Edit", "Delete All Notes"}),  // destructive
        searchItem({"File", "Open “Report”"}),     // quoted text
        searchItem({"View", "Show Ruler"}),
    };
    // Kept are Bold, once, and Show Ruler. Left out are the submenu opener Font, the repeated
    // Bold, the disabled Transform, the destructive Delete All Notes and the title with quoted
    // text.
    auto candidates = MenuSearch::candidates(items);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].path, (std::vector<std::string>{"Format", "Font", "Bold"}));
    EXPECT_EQ(candidates[1].title, "Show Ruler");

    // A snapshot holds only candidates.
    const SearchSnapshot snapshot(MenuTarget{42, "Notes", "com.example.notes"}, items);
    EXPECT_EQ(snapshot.pid, 42);
    EXPECT_EQ(snapshot.appName, "Notes");
    EXPECT_EQ(snapshot.bundleID, "com.example.notes");
    EXPECT_EQ(snapshot.items, candidates);
}

TEST(MenuSearch, ScoresFromEqualToSubsequence) {
    struct Case {
        const char* query;
        const char* title;
        std::optional<int> score;
    };
    // A prefix scores 900 minus the characters left over, so "sa" in the 7-character "Save As"
    // gives 900 − 5 = 895. A later word start gives 790 for the second word and 780 for the third,
    // losing at most 90. Text contained elsewhere scores 600 minus its start: "ave" at 1 gives 599
    // and "z" at 25 gives 575.
    const Case cases[] = {
        {"save", "Save…", 1000},    // the ellipsis is dropped
        {"SAVE", "Save...", 1000},  // so are three dots; case is ignored
        {"cafe", "Café", 1000},     // accents are ignored
        {"café", "Cafe", 1000},     // on both sides
        {" save\n", "Save", 1000},  // the query is trimmed
        {"sa", "Save As…", 895},    // prefix: 900 − (7 − 2)
        {"s", "Save As a Template With A Very Long Name Indeed Yes", 850},  // at most 50 off
        {"\u00FCber", "\u00DCbersicht", 895},  // prefix counted in characters
        {"as", "Save As…", 790},               // the second word
        {"k", "a b c d e f g h i j k", 710},   // the eleventh word: at most 90 off
        {"ve a", "Save As", 598},              // a space never passes the word test
        {"ave", "Save", 599},                  // contained after one character
        {"z",
         "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcd"
         "efghijklmnopqrstuvwxyz",
         575},
        {"sv", "Save", 307},                // s at 0 (+8), v after one skipped character (−1)
        {"s a", "Save As", 308},            // spaces in the query are skipped
        {"xq", "Save", std::nullopt},       // no match
        {"", "Save", 0},                    // an empty query matches everything
        {"  ", "Save", 0},                  // so does a blank one
        {"", "…", 0},                       // even a title with nothing in it
        {"a", "…", std::nullopt},           // which otherwise never matches
        {"sl", "S----------------l", 306},  // two word starts; a gap costs at most 10
    };
    // A subsequence starts at 300, adds 8 for each letter on a word start, and loses one per
    // skipped character, at most 10 per gap. "sv" in Save gives 300 + 8 − 1 = 307, and "sl" across
    // sixteen dashes gives 300 + 8 + 8 − 10 = 306.
    for (const auto& c : cases) {
        EXPECT_EQ(MenuSearch::score(c.query, c.title), c.score)
            << "“" << c.query << "” against “" << c.title << "”";
    }
}

TEST(MenuSearch, ResultsAreBestFirstWithMenuOrderForTiesAndALimit) {
    const std::vector<MenuItemInfo> items = {
        searchItem({"File", "Export as PDF…"}),                   // the third word: 780
        searchItem({"File", "Print"}),                            // no match
        searchItem({"File", "Export", "PDF"}, true, "p", 1 | 2),  // equal: 1000
        searchItem({"Edit", "Paste", "Paste and Match Style"}),   // subsequence
        searchItem({"View", "PDF"}),                              // equal: 1000, but later in menu
        searchItem({"View", "Show PDF Toolbar"}),                 // the second word: 790
    };
    // The two exact PDF titles tie at 1000 and keep menu order, so File › Export › PDF comes
    // before View › PDF. Only four titles match at all.
    const auto results = MenuSearch::results(items, "pdf", MenuSearch::limit);
    EXPECT_EQ(titles(results),
              (std::vector<std::string>{"PDF", "PDF", "Show PDF Toolbar", "Export as PDF…"}));
    EXPECT_EQ(results[0].breadcrumb, "File \u203A Export");
    EXPECT_EQ(results[0].shortcut, "⌥⇧⌘P");
    EXPECT_EQ(results[0].score, 1000);
    // A result's id joins its whole path with the 0x1F unit separator, so equal titles in
    // different menus get different ids.
    EXPECT_EQ(results[0].id(),
              "File\x1F"
              "Export\x1FPDF");
    EXPECT_EQ(results[1].breadcrumb, "View");
    EXPECT_EQ(results[1].shortcut, std::nullopt);

    EXPECT_EQ(MenuSearch::results(items, "pdf", 2).size(), 2u);
    EXPECT_TRUE(MenuSearch::results(items, "pdf", 0).empty());
    // A limit of zero or less gives an empty list.
    EXPECT_TRUE(MenuSearch::results(items, "pdf", -3).empty());

    // An empty query gives the first candidates in menu order.
    std::vector<MenuItemInfo> many;
    for (int i = 0; i < 70; ++i) {
        many.push_back(searchItem({"Items", "Command " + std::to_string(i)}));
    }
    // A blank query scores every candidate 0, so the list is menu order cut at MenuSearch::limit,
    // which keeps 60 of the 70 items.
    const auto all = MenuSearch::results(many, " ", MenuSearch::limit);
    ASSERT_EQ(all.size(), 60u);
    EXPECT_EQ(all.front().title(), "Command 0");
    EXPECT_EQ(all.back().title(), "Command 59");
    EXPECT_EQ(all.back().score, 0);
}

TEST(MenuSearch, BreadcrumbsShortcutsSelectionAndFieldLabel) {
    // The breadcrumb is the path without its last element, joined by " › ". A path of one element
    // or none leaves nothing.
    EXPECT_EQ(MenuSearch::breadcrumb({}), "");
    EXPECT_EQ(MenuSearch::breadcrumb({"File"}), "");
    EXPECT_EQ(MenuSearch::breadcrumb({"Format", "Font", "Bold"}), "Format \u203A Font");

    // These cases fix how the modifier mask becomes symbols before the upper-cased key. A key
    // character that is only a space gives no shortcut.
    EXPECT_EQ(MenuSearch::result(searchItem({"File", "Save As"}, true, "s", 1)).shortcut, "⇧⌘S");
    EXPECT_EQ(MenuSearch::result(searchItem({"Edit", "Cut"}, true, "x", 8)).shortcut, "X");
    EXPECT_EQ(MenuSearch::result(searchItem({"Edit", "Space"}, true, " ", 0)).shortcut,
              std::nullopt);

    struct Move {
        std::optional<int> current;
        int by;
        int count;
        std::optional<int> expected;
    };
    // With no selection, moving down picks the first row and moving up picks the last. Otherwise
    // the row is clamped to the list, and an empty list gives no selection.
    const Move moves[] = {
        {std::nullopt, 1, 5, 0},
        {std::nullopt, -1, 5, 4},
        {4, 1, 5, 4},
        {0, -1, 5, 0},
        {2, 1, 5, 3},
        {1, -1, 0, std::nullopt},
        {std::nullopt, 1, 0, std::nullopt},
    };
    for (const auto& m : moves) {
        EXPECT_EQ(MenuSearch::moveSelection(m.current, m.by, m.count), m.expected)
            << m.current.value_or(-1) << " by " << m.by << " of " << m.count;
    }

    // The label trims the app name and falls back to the generic label when the name is missing or
    // blank. After a trailing s, the possessive is written as ’ alone.
    EXPECT_EQ(MenuSearch::fieldLabel(std::nullopt), "Search menus");
    EXPECT_EQ(MenuSearch::fieldLabel(" \t"), "Search menus");
    EXPECT_EQ(MenuSearch::fieldLabel("Safari"), "Search Safari\u2019s menus");
    EXPECT_EQ(MenuSearch::fieldLabel(" Notes "), "Search Notes\u2019 menus");

    // The search hot key is the preferences' default, and its raw key code and modifier mask are
    // fixed here as well.
    EXPECT_EQ(MenuSearch::hotKey(), StripPreferences::defaultSearchHotKey());
    EXPECT_EQ(MenuSearch::hotKey().keyCode, 40u);
    EXPECT_EQ(MenuSearch::hotKey().modifiers, 0x1800u);
}

TEST(MenuSearch, PinMessages) {
    struct Case {
        PinOutcome outcome;
        PinScope scope;
        const char* text;
        bool error;
    };
    // Only the full and no-app outcomes count as errors. The scope picks between the app's name
    // and the everywhere wording.
    const Case cases[] = {
        {PinOutcome::makeFull(6), PinScope::app,
         "Pins are full (6). Remove a pin in Settings, then try again.", true},
        {PinOutcome{PinOutcome::pinned}, PinScope::app, "Pinned “Save As…” for Notes.", false},
        {PinOutcome{PinOutcome::pinned}, PinScope::global, "Pinned “Save As…” for every app.",
         false},
        {PinOutcome{PinOutcome::alreadyPinned}, PinScope::app,
         "“Save As…” is already pinned for Notes.", false},
        {PinOutcome{PinOutcome::alreadyPinned}, PinScope::global,
         "“Save As…” is already pinned everywhere.", false},
        {PinOutcome{PinOutcome::noApp}, PinScope::global,
         "This app cannot have its own pins. Use ⌘Return to pin everywhere.", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.outcome.message("Save As…", c.scope, "Notes"), c.text);
        EXPECT_EQ(c.outcome.isError(), c.error) << c.text;
    }
}

}  // namespace
}  // namespace vz
