/*
 * Runs StripArrangeEdit::apply on fixture rows to check that each move or removal of an arrange
 * slot is written to the store that owns it. Depending on the slot, that store is the command list
 * for pinned commands, the per-app or global pin lists, or the app's stored set. Each apply
 * returns a Result with new stores, the item's name and whether a default row first had to be
 * materialized into a stored set; a refused edit gives nullopt. The slots come from
 * StripArrangement::slots, so slot indices follow the button list. ArrangeUndo, materialize and
 * itemIndex are checked alongside.
 */
#include <gtest/gtest.h>

#include "core/editing/ArrangeUndo.hpp"
#include "core/editing/StripArrangeEdit.hpp"
#include "core/editing/StripArrangement.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "tests/support/StripButtons.hpp"

namespace vz {
namespace {

using Op = StripArrangeEdit::Operation;
using Path = std::vector<std::string>;

const std::string appID = "com.example.app";

// These commands are not in the set-member list passed to StripArrangement::slots, so their
// buttons become pinned-command slots.
CustomAction pinnedCommand(const std::string& name) {
    return CustomAction(UUID::random(), name, std::nullopt, CustomActionKind::url,
                        "https://example.com/" + name, std::nullopt, true);
}

// The slot's name is taken from the label and falls back to the title only when the label is
// empty, so Result::name reads the command's name.
StripButton commandButton(const CustomAction& action) {
    StripButton b = action.button();
    b.label = action.name;
    return b;
}

StripButton pinButton(const std::string& title, PinScope scope, const std::string& menu = "View") {
    StripButton b = test::button(title, menu);
    b.pin = scope;
    return b;
}

// Setting presetSlot to the same path makes this a set slot that is not automatic, unlike a plain
// button.
StripButton slotButton(const Path& path, const std::string& title) {
    StripButton b = test::button(title, path.front());
    b.path = path;
    b.presetSlot = path;
    return b;
}

// Action items appear as "action" and others by the last component of their first path, so set
// order can be compared as plain strings.
std::vector<std::string> mainTitles(const AppSet& set) {
    std::vector<std::string> out;
    for (const auto& item : set.items) {
        out.push_back(item.action ? "action" : item.paths.front().back());
    }
    return out;
}

std::vector<std::string> lastTitles(const PinStore::PathList& paths) {
    std::vector<std::string> out;
    for (const auto& path : paths) {
        out.push_back(path.back());
    }
    return out;
}

// A strip with two pinned commands, two app pins, two global pins, and a set of three items
// (one of them a command), followed by a context button.
struct ArrangeFixture {
    CustomAction p1 = pinnedCommand("P1");
    CustomAction p2 = pinnedCommand("P2");
    CustomAction inSet = CustomAction(UUID::random(), "In Set", std::nullopt, CustomActionKind::url,
                                      "https://example.com/set", appID, false);
    ArrangeStores stores;
    std::vector<ArrangeSlot> slots;
    SimProcessEnvironment process;
    std::vector<HotKey> reserved = {HotKey::defaultHotKey()};

    ArrangeFixture() {
        stores.actions = {p1, p2, inSet};
        stores.pins.appPins[appID] = {{"View", "A"}, {"View", "B"}};
        stores.pins.globalPins = {{"Window", "G1"}, {"Window", "G2"}};
        // The stored set holds Show Toolbar, the inSet command and Zoom, with autoFill starting
        // true.
        stores.sets.store(AppSet{appID,
                                 "Example",
                                 {AppSetItem(UUID::random(), {{"View", "Show Toolbar"}},
                                             std::nullopt, std::nullopt, std::nullopt),
                                  AppSetItem::forAction(inSet.id),
                                  AppSetItem(UUID::random(), {{"View", "Zoom"}}, std::nullopt,
                                             std::nullopt, std::nullopt)},
                                 true});
        // Slot indices: 0-1 pinned commands, 2-3 app pins, 4-5 global pins, 6-8 the set (inSet is
        // the only set member passed), and 9 the unmovable context button.
        slots = StripArrangement::slots(
            {commandButton(p1), commandButton(p2), pinButton("A", PinScope::app),
             pinButton("B", PinScope::app), pinButton("G1", PinScope::global, "Window"),
             pinButton("G2", PinScope::global, "Window"),
             slotButton({"View", "Hide Toolbar"}, "Hide Toolbar"), commandButton(inSet),
             slotButton({"View", "Zoom"}, "Zoom"), test::contextButton("Look Up")},
            {inSet.id});
    }

    // Forwards with the app name "Example" and the default hot key as reserved. Passing nullopt
    // for bundleID edits as if no app were given.
    std::optional<StripArrangeEdit::Result> apply(const Op& op,
                                                  std::optional<std::string> bundleID = appID) {
        return StripArrangeEdit::apply(op, slots, bundleID, "Example", stores, reserved, process);
    }
};

TEST(StripArrangeEdit, PinnedCommandsMoveInTheListAndUnpinOnRemoval) {
    ArrangeFixture f;
    // Moving P2 into gap 0 swaps the two commands in the action list and leaves the sets as they
    // were.
    const auto moved = f.apply(Op::move(1, 0));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->name, "P2");
    EXPECT_FALSE(moved->materialized);
    EXPECT_EQ(moved->stores.actions[0].id, f.p2.id);
    EXPECT_EQ(moved->stores.actions[1].id, f.p1.id);
    EXPECT_EQ(moved->stores.sets, f.stores.sets);

    // Removing a pinned command needs no app. The action stays in the list and is only unpinned.
    const auto removed = f.apply(Op::remove(0), std::nullopt);
    ASSERT_TRUE(removed);
    ASSERT_EQ(removed->stores.actions.size(), 3u);
    EXPECT_FALSE(removed->stores.actions[0].pinned);
    EXPECT_EQ(removed->stores.actions[0].id, f.p1.id);
}

TEST(StripArrangeEdit, AppPinsNeedTheAppAndAStoredPin) {
    ArrangeFixture f;
    // Moving A (slot 2) into gap 4, after B, reverses the app's stored pins.
    const auto moved = f.apply(Op::move(2, 4));
    ASSERT_TRUE(moved);
    EXPECT_EQ(lastTitles(moved->stores.pins.appPins.at(appID)),
              (std::vector<std::string>{"B", "A"}));

    const auto removed = f.apply(Op::remove(3));
    ASSERT_TRUE(removed);
    EXPECT_EQ(lastTitles(removed->stores.pins.appPins.at(appID)), (std::vector<std::string>{"A"}));

    // App-pin edits are refused without a bundle ID. They are also refused when the slot has no
    // matching stored pin, as here after B is dropped from the store.
    EXPECT_EQ(f.apply(Op::remove(3), std::nullopt), std::nullopt);
    f.stores.pins.appPins[appID] = {{"View", "A"}};
    EXPECT_EQ(f.apply(Op::remove(3)), std::nullopt);
}

TEST(StripArrangeEdit, GlobalPinsAndTheSetGoThroughTheEditorModel) {
    ArrangeFixture f;
    // Global pins are edited without an app.
    const auto global = f.apply(Op::move(5, 4), std::nullopt);
    ASSERT_TRUE(global);
    EXPECT_EQ(lastTitles(global->stores.pins.globalPins), (std::vector<std::string>{"G2", "G1"}));

    // "Hide Toolbar" on the strip is the stored "Show Toolbar" item.
    const auto set = f.apply(Op::move(6, 9));
    // Slot 6 goes into gap 9, the end of the set's gaps 6…9, so the stored Show Toolbar item moves
    // after Zoom.
    ASSERT_TRUE(set);
    EXPECT_FALSE(set->materialized);
    EXPECT_EQ(set->name, "Hide Toolbar");
    const auto stored = *set->stores.sets.set(appID);
    EXPECT_EQ(mainTitles(stored), (std::vector<std::string>{"action", "Zoom", "Show Toolbar"}));
    EXPECT_FALSE(stored.autoFill);  // an arranged row is the set's own, no longer topped up

    // Removing the inSet command (slot 7) drops its item from the set.
    const auto removed = f.apply(Op::remove(7));
    ASSERT_TRUE(removed);
    EXPECT_EQ(mainTitles(*removed->stores.sets.set(appID)),
              (std::vector<std::string>{"Show Toolbar", "Zoom"}));
    EXPECT_EQ(removed->stores.actions, f.stores.actions);  // made elsewhere: it stays

    // Set edits need the app, so an edit without a bundle ID is refused.
    EXPECT_EQ(f.apply(Op::remove(7), std::nullopt), std::nullopt);
}

TEST(StripArrangeEdit, RefusedOperations) {
    ArrangeFixture f;
    struct Case {
        const char* name;
        Op op;
    };
    // The set occupies slots 6…8, so its gaps are 6…9. 99 is clamped to 9, slot 8's own trailing
    // gap, and 0 is clamped to 6, slot 6's own place. Both change nothing and are refused.
    const Case cases[] = {
        {"onto its own place", Op::move(6, 6)},
        {"onto the gap after it", Op::move(6, 7)},
        {"beyond its group, clamped to the gap after it", Op::move(8, 99)},
        {"before its group, clamped onto itself", Op::move(6, 0)},
        {"an unmovable slot", Op::remove(9)},
        {"outside the row", Op::remove(10)},
        {"a negative index", Op::move(-1, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.apply(c.op), std::nullopt) << c.name;
    }
    // A stale slot whose entry is gone from its list.
    f.stores.actions.erase(f.stores.actions.begin());
    EXPECT_EQ(f.apply(Op::remove(0)), std::nullopt);
}

// Safari's default row: its preset with one slot hidden, and two automatic buttons.
struct DefaultRow {
    ArrangeStores stores;
    std::vector<ArrangeSlot> slots;
    SimProcessEnvironment process;
    static constexpr const char* safari = "com.apple.Safari";

    DefaultRow() {
        stores.pins.hiddenPresets[safari] = {{"Window", "Pin Tab"}};
        // Reader and Duplicate are preset slots, while New Window and Zoom In are plain buttons,
        // which StripArrangement marks automatic. No set is stored for this app.
        slots = StripArrangement::slots(
            {slotButton({"View", "Show Reader"}, "Reader"), test::button("New Window", "File"),
             slotButton({"Window", "Duplicate Tab"}, "Duplicate"), test::button("Zoom In", "View")},
            {});
    }
    std::optional<StripArrangeEdit::Result> apply(const Op& op, const ArrangeStores& from) {
        return StripArrangeEdit::apply(op, slots, safari, "Safari", from, {}, process);
    }
};

TEST(StripArrangeEdit, FirstEditOfADefaultRowMaterializesIt) {
    DefaultRow row;
    // Moving Reader (slot 0) to the end first turns the row into a stored set. The slots' items
    // come first in their new order, followed by three items the row does not show, and the hidden
    // Pin Tab is absent. The new set has autoFill off and takes the app name.
    const auto first = row.apply(Op::move(0, 4), row.stores);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->materialized);
    const auto set = *first->stores.sets.set(DefaultRow::safari);
    EXPECT_FALSE(set.autoFill);
    EXPECT_EQ(set.appName, "Safari");
    EXPECT_EQ(mainTitles(set),
              (std::vector<std::string>{"New Window", "Duplicate Tab", "Zoom In", "Show Reader",
                                        "Translate to English", "Empty Caches", "Copy Link"}));

    // The same row again: now a stored set, nothing more to materialize.
    const auto second = row.apply(Op::remove(1), first->stores);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->materialized);

    // Undoing the first edit gives back the stores exactly as they were.
    const ArrangeUndo undo{row.stores, first->stores, "Moved “Reader”", {}, std::nullopt};
    EXPECT_EQ(undo.undo(first->stores), row.stores);
    EXPECT_EQ(undo.undo(second->stores), std::nullopt);
    ArrangeStores pinnedElsewhere = first->stores;
    pinnedElsewhere.pins.globalPins.push_back({"Window", "Zoom"});
    EXPECT_EQ(undo.undo(pinnedElsewhere), std::nullopt);
}

TEST(StripArrangeEdit, MaterializeStopsAtTwentyFourItems) {
    DefaultRow row;
    ArrangeStores changed = row.stores;
    // materialize edits the stores in place. It returns (true, true) when it stores the seven-item
    // set and (false, false) once a set exists.
    EXPECT_EQ(StripArrangeEdit::materialize(changed, row.slots, DefaultRow::safari, "Safari"),
              std::make_pair(true, true));
    EXPECT_EQ(changed.sets.set(DefaultRow::safari)->items.size(), 7u);
    EXPECT_EQ(StripArrangeEdit::materialize(changed, row.slots, DefaultRow::safari, "Safari"),
              std::make_pair(false, false));

    // With a stored set of 24 items, materialize returns (false, false) and both edits on this row
    // are refused.
    std::vector<AppSetItem> full;
    for (int i = 0; i < 24; ++i) {
        full.emplace_back(UUID::random(), std::vector<Path>{{"Edit", "Item " + std::to_string(i)}},
                          std::nullopt, std::nullopt, std::nullopt);
    }
    ArrangeStores crowded;
    crowded.sets.store(AppSet{DefaultRow::safari, "Safari", full, false});
    EXPECT_EQ(StripArrangeEdit::materialize(crowded, row.slots, DefaultRow::safari, "Safari"),
              std::make_pair(false, false));
    EXPECT_EQ(row.apply(Op::remove(3), crowded), std::nullopt);
    EXPECT_EQ(row.apply(Op::move(3, 0), crowded), std::nullopt);
}

TEST(StripArrangeEdit, ItemIndexMatchesSlotsAndIds) {
    using Ref = ArrangeSlot::Ref;
    // itemIndex finds a ref's position in a list of optional refs. The Hide Toolbar path matches
    // the stored Show Toolbar item, as in the fixture. An unknown action, or a path that is only a
    // menu, matches nothing.
    const UUID id = UUID::random();
    const std::vector<std::optional<Ref>> refs = {std::nullopt, Ref::action(id),
                                                  Ref::path({"View", "Show Toolbar"})};
    EXPECT_EQ(StripArrangeEdit::itemIndex(Ref::path({"View", "Hide Toolbar"}), refs), 2);
    EXPECT_EQ(StripArrangeEdit::itemIndex(Ref::action(id), refs), 1);
    EXPECT_EQ(StripArrangeEdit::itemIndex(Ref::action(UUID::random()), refs), std::nullopt);
    EXPECT_EQ(StripArrangeEdit::itemIndex(Ref::path({"View"}), refs), std::nullopt);
}

}  // namespace
}  // namespace vz
