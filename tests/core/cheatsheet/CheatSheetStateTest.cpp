/*
 * Drives CheatSheetState through a session: begin with a menu snapshot, filter with setQuery, move
 * or set the selection, run, add or pin, and end. The tests check which entries and columns are
 * shown, how the selection is kept or repaired after each filter change, which actions mark the
 * sheet as used, and which messages add and pin outcomes leave behind until the next begin. A
 * shared snapshot builder and an id helper tie expected values to menu and title.
 */
#include "core/cheatsheet/CheatSheetState.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

// Every item built here claims a shortcut whose key is the given text, at the given menu-bar
// index; a caller wanting no key text must reset cmdChar afterwards.
MenuItemInfo shortcutItem(const std::string& menu, const std::string& title, const std::string& key,
                          int menuIndex) {
    MenuItemInfo::Fields fields;
    fields.title = title;
    fields.menu = menu;
    fields.cmdChar = key;
    fields.hasShortcut = true;
    fields.menuIndex = menuIndex;
    return MenuItemInfo(fields);
}

// An editor with shortcuts in three menus (two columns), and one item without a shortcut.
SearchSnapshot editorSnapshot() {
    SearchSnapshot s;
    s.pid = 501;
    s.appName = "Pages";
    s.bundleID = "com.example.pages";
    // Each key is the title's first letter, giving File five items at index 2, Edit four at 3 and
    // View one at 4; the first test expects these three menus in two columns.
    for (const char* title : {"New", "Open", "Save", "Print", "Export"}) {
        s.items.push_back(shortcutItem("File", title, std::string(1, title[0]), 2));
    }
    for (const char* title : {"Undo", "Copy", "Paste", "Find"}) {
        s.items.push_back(shortcutItem("Edit", title, std::string(1, title[0]), 3));
    }
    s.items.push_back(shortcutItem("View", "Zoom", "z", 4));
    MenuItemInfo plain = shortcutItem("View", "Rulers", "", 4);
    // hasShortcut stays set but there is no key text, and the sheet leaves this row out of its
    // entries.
    plain.cmdChar.reset();
    s.items.push_back(plain);
    return s;
}

std::string entryID(const std::string& menu, const std::string& title) {
    // Mirrors an entry's id, menu then title joined by the \x1F character; selections are compared
    // against such ids.
    return menu + "\x1F" + title;
}

std::vector<std::string> titles(const CheatSheetState& state) {
    std::vector<std::string> out;
    for (const auto& entry : state.entries()) {
        out.push_back(entry.title());
    }
    return out;
}

TEST(CheatSheetState, BeginShowsEveryShortcutWithNothingSelected) {
    CheatSheetState state;
    // Before any begin the app name falls back to a fixed placeholder.
    EXPECT_EQ(state.appName(), "This App");
    EXPECT_TRUE(state.isEmpty());

    state.begin(editorSnapshot());
    EXPECT_EQ(state.appName(), "Pages");
    ASSERT_EQ(state.columns()->size(), 2u);
    // Order follows menu index, then item order within a menu; Rulers is absent because it has no
    // key text.
    EXPECT_EQ(titles(state), (std::vector<std::string>{"New", "Open", "Save", "Print", "Export",
                                                       "Undo", "Copy", "Paste", "Find", "Zoom"}));
    EXPECT_EQ(state.selection().get(), std::nullopt);
    EXPECT_EQ(state.selectedEntry(), nullptr);
    EXPECT_FALSE(state.interacted().get());

    // Menus without shortcuts leave the sheet empty; typing still filters and counts as use.
    SearchSnapshot bare = editorSnapshot();
    // Only the Rulers item remains, so no entry can appear.
    bare.items = {bare.items.back()};
    state.begin(bare);
    EXPECT_TRUE(state.isEmpty());
    state.setQuery("r");
    EXPECT_TRUE(state.isEmpty());
    // Even with nothing to filter, typing marks the sheet as used.
    EXPECT_TRUE(state.interacted().get());
}

TEST(CheatSheetState, TypingKeepsARowSelectedAndRepairsTheSelection) {
    CheatSheetState state;
    state.begin(editorSnapshot());

    // Typing selects the top row of the left column; clearing keeps it, since it is still shown.
    state.setQuery("p");
    // p matches Open, Print, Export, Copy and Paste by title, and no menu name contains it; Open
    // becomes the selection as the top row of the left column.
    EXPECT_EQ(titles(state),
              (std::vector<std::string>{"Open", "Print", "Export", "Copy", "Paste"}));
    EXPECT_EQ(state.selection().get(), entryID("File", "Open"));
    state.setQuery("");
    EXPECT_EQ(state.selection().get(), entryID("File", "Open"));
    EXPECT_EQ(state.columns()->size(), 2u);

    // A row chosen by the keys survives a filter that still shows it ...
    state.move(CheatSheet::Move::right);
    EXPECT_EQ(state.selection().get(), entryID("Edit", "Copy"));
    state.setQuery("co");
    EXPECT_EQ(state.selection().get(), entryID("Edit", "Copy"));
    // ... and gives way to the new top row when it is hidden.
    state.setQuery("sa");
    // sa hides Copy and matches only Save, which takes over as the top row.
    EXPECT_EQ(state.selection().get(), entryID("File", "Save"));
    state.setQuery("nothing like it");
    EXPECT_EQ(state.selection().get(), std::nullopt);
    EXPECT_TRUE(state.isEmpty());

    // A selection that names no shown row is repaired by the next change of the filter.
    state.setQuery("");
    // The id names no entry, so selectedEntry finds nothing and runSelection calls run zero times.
    state.setSelection("gone");
    EXPECT_EQ(state.selectedEntry(), nullptr);
    int runs = 0;
    state.run = [&](const CheatSheetEntry&) { ++runs; };
    state.runSelection();
    EXPECT_EQ(runs, 0);
    // The filter change replaces the dangling id with the top row, so the next run fires once.
    state.setQuery("e");
    ASSERT_NE(state.selectedEntry(), nullptr);
    state.runSelection();
    EXPECT_EQ(runs, 1);
}

TEST(CheatSheetState, WhatCountsAsUsingTheSheet) {
    // Each case starts from a fresh state with the opening pointer at (100, 200) and states
    // whether its action should count as use.
    struct Case {
        const char* name;
        std::function<void(CheatSheetState&)> act;
        bool interacted;
    };
    // Keys, typing (even blanks), Tab, adding and pinning count; clicks, running and setting the
    // empty text already held do not.
    const Case cases[] = {
        {"nothing", [](CheatSheetState&) {}, false},
        {"typing", [](CheatSheetState& s) { s.setQuery("a"); }, true},
        {"typing blanks", [](CheatSheetState& s) { s.setQuery(" "); }, true},
        {"setting the same empty text", [](CheatSheetState& s) { s.setQuery(""); }, false},
        {"an arrow key", [](CheatSheetState& s) { s.move(CheatSheet::Move::down); }, true},
        {"Tab", [](CheatSheetState& s) { s.focusSearch(); }, true},
        {"a click on a row", [](CheatSheetState& s) { s.setSelection(entryID("File", "New")); },
         false},
        {"running",
         [](CheatSheetState& s) {
             s.setSelection(entryID("File", "New"));
             s.runSelection();
         },
         false},
        {"the pointer moving 3 points",
         [](CheatSheetState& s) {
             // (103, 200) is exactly 3 points away, which does not count; the 3.01 move in the
             // next case does.
             s.pointerMoved({103, 200});
         },
         false},
        {"the pointer moving 3.01 points",
         [](CheatSheetState& s) {
             s.pointerMoved({100, 203.01});
         },
         true},
        {"adding", [](CheatSheetState& s) { s.add(s.entries().front()); }, true},
        {"pinning", [](CheatSheetState& s) { s.pinEverywhere(s.entries().front()); }, true},
    };
    for (const auto& c : cases) {
        CheatSheetState state;
        state.begin(editorSnapshot());
        // pointerAtOpen is a public field set after begin; the pointer cases measure from it.
        state.pointerAtOpen = Point{100, 200};
        c.act(state);
        EXPECT_EQ(state.interacted().get(), c.interacted) << c.name;
    }

    // Without a position at the opening any movement counts; clearing the filter keeps the use.
    CheatSheetState state;
    state.begin(editorSnapshot());
    // This state never had pointerAtOpen set, so any position counts as movement.
    state.pointerMoved({0, 0});
    EXPECT_TRUE(state.interacted().get());
    state.begin(editorSnapshot());
    state.setQuery("x");
    // Returning to the empty filter keeps the use recorded by typing x.
    state.setQuery("");
    EXPECT_TRUE(state.interacted().get());

    int requests = 0;
    // Each focusSearch notifies subscribers and raises the request value by one, so two calls give
    // two notifications and a value of 2.
    auto counted = state.focusSearchRequest().subscribe([&](int) { ++requests; });
    state.focusSearch();
    state.focusSearch();
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(state.focusSearchRequest().get(), 2);
}

TEST(CheatSheetState, ReportsOfAddsAndPinsKeepTheSelectionUntilTheSheetEnds) {
    CheatSheetState state;
    // Before its owner installs the functions, adding and pinning report that there is no app.
    state.begin(editorSnapshot());
    state.setSelection(entryID("Edit", "Copy"));
    const CheatSheetEntry copy = *state.selectedEntry();
    // With no addToStrip installed, add reports the no-app sentence and flags it as an error.
    state.add(copy);
    EXPECT_EQ(state.message().get(),
              "This app cannot have its own pins. Use ⇧Return to pin everywhere.");
    EXPECT_TRUE(state.messageIsError().get());

    std::vector<std::string> asked;
    state.addToStrip = [&](const CheatSheetEntry& entry) {
        asked.push_back("add " + entry.title());
        // Reporting a full strip of 24 makes the message name that count and the snapshot's app
        // name.
        return CheatSheet::AddOutcome::full(24);
    };
    state.pin = [&](const CheatSheetEntry& entry) {
        asked.push_back("pin " + entry.title());
        return CheatSheet::AddOutcome::pinned({PinOutcome::pinned});
    };
    state.add(copy);
    EXPECT_EQ(state.message().get(),
              "Pages’ strip is full (24). Remove a command in Settings, then try again.");
    EXPECT_TRUE(state.messageIsError().get());
    // An error report leaves the selection where it was.
    EXPECT_EQ(state.selection().get(), entryID("Edit", "Copy"));
    state.pinEverywhere(copy);
    EXPECT_EQ(state.message().get(), "Pinned “Copy” for every app.");
    EXPECT_FALSE(state.messageIsError().get());
    // Each installed function is called once, with the entry passed in.
    EXPECT_EQ(asked, (std::vector<std::string>{"add Copy", "pin Copy"}));

    // The end clears the opening but not whether the last message was an error; the next
    // beginning clears the message again.
    state.add(copy);
    // The add just before end sets the error flag again, so its survival past end is visible.
    state.end();
    EXPECT_EQ(state.snapshot().get(), std::nullopt);
    EXPECT_TRUE(state.isEmpty());
    EXPECT_EQ(state.query().get(), "");
    EXPECT_EQ(state.selection().get(), std::nullopt);
    EXPECT_EQ(state.message().get(), std::nullopt);
    EXPECT_FALSE(state.interacted().get());
    EXPECT_TRUE(state.messageIsError().get());
    // The app name returns to the placeholder once the snapshot is gone.
    EXPECT_EQ(state.appName(), "This App");
    state.begin(editorSnapshot());
    EXPECT_EQ(state.message().get(), std::nullopt);
}

}  // namespace
}  // namespace vz
