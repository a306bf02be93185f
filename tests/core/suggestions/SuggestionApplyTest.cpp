/*
 * Exercises SuggestionApply::add, which puts a suggested menu command into an app's custom set,
 * either as a plain add or as a swap for one strip slot, and SuggestionApply::toastText. The
 * fixture stores a four-item set and lays out strip slots from buttons. Each test calls add and
 * reads the resulting set order back through titles. A refused call returns no result, and one
 * test checks that refused calls leave the fixture's stores unchanged.
 */
#include <gtest/gtest.h>

#include "core/editing/StripArrangement.hpp"
#include "core/suggestions/SuggestionApply.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "tests/support/StripButtons.hpp"

namespace vz {
namespace {

using Path = std::vector<std::string>;

// Bundle ID under which the fixture stores its set and pins, and under which titles reads the set
// back.
const std::string stripAppID = "com.example.app";

// A set item holding the single menu path, with a fresh UUID and the other optional parts empty.
AppSetItem pathItem(const Path& path) {
    return AppSetItem(UUID::random(), {path}, std::nullopt, std::nullopt, std::nullopt);
}

// A strip button titled with the path's last element, in the menu named by its first element.
// presetSlot ties it to the set item with that path, which is how a button counts as a shown set
// item.
StripButton setButton(const Path& path) {
    StripButton b = test::button(path.back(), path.front());
    b.presetSlot = path;
    return b;
}

// A View-menu button pinned for the app, the kind of button a swap can unpin.
StripButton appPin(const std::string& title) {
    StripButton b = test::button(title, "View");
    b.pin = PinScope::app;
    return b;
}

// Flattens the app's set to one string per item so a test can compare order in one expression.
// Each item becomes its last path title, or "action" for a command item.
Path titles(const ArrangeStores& stores) {
    Path out;
    const auto set = stores.sets.set(stripAppID);
    for (const auto& item : set->items) {
        out.push_back(item.action ? "action" : item.paths.front().back());
    }
    return out;
}

struct ApplyFixture {
    ArrangeStores stores;
    std::vector<ArrangeSlot> slots;
    SimProcessEnvironment process;
    // Hotkeys passed to add as reserved; here only the default hotkey.
    std::vector<HotKey> reserved = {HotKey::defaultHotKey()};

    // A custom set of Show Toolbar, a command, Zoom and Extra; the strip shows the app pin A,
    // then Hide Toolbar (the set's Show Toolbar), the command and Zoom; Extra did not fit.
    ApplyFixture() {
        CustomAction command(UUID::random(), "Script", std::nullopt, CustomActionKind::url,
                             "https://example.com/", stripAppID, false);
        stores.actions = {command};
        stores.pins.appPins[stripAppID] = {{"View", "A"}};
        stores.sets.store(
            AppSet{stripAppID,
                   "Example",
                   {pathItem({"View", "Show Toolbar"}), AppSetItem::forAction(command.id),
                    pathItem({"View", "Zoom"}), pathItem({"View", "Extra"})},
                   false});
        StripButton commandButton = command.button();
        // Slot order is 0 the A pin, 1 Hide Toolbar, 2 the command, 3 Zoom and 4 Look Up. The
        // replacing indexes in the tests refer to these positions.
        slots = StripArrangement::slots(
            {appPin("A"), setButton({"View", "Hide Toolbar"}), commandButton,
             setButton({"View", "Zoom"}), test::contextButton("Look Up")},
            {command.id});
    }

    // Uses the path's last title as the display name and "Example" as the set name. replacing is a
    // slot index; an empty optional means a plain add.
    std::optional<StripArrangeEdit::Result> add(const Path& path,
                                                std::optional<int> replacing = std::nullopt) {
        return SuggestionApply::add(path, path.back(), slots, replacing, stripAppID, "Example",
                                    stores, reserved, process);
    }
};

// With no stored set, the strip's Format buttons become the set (materialized) and the command
// follows Italic. The new set is not auto-filled and the pins are untouched.
TEST(SuggestionApply, AnAutomaticRowBecomesACustomSetWithTheCommandAfterItsLastSetButton) {
    ApplyFixture f;
    f.stores.sets = AppSetStore();
    f.slots =
        StripArrangement::slots({appPin("A"), test::button("Bold", "Format"),
                                 test::button("Italic", "Format"), test::contextButton("Look Up")},
                                {});
    const auto added = f.add({"Edit", "Find"});
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->materialized);
    EXPECT_EQ(added->name, "Find");
    EXPECT_EQ(titles(added->stores), (Path{"Bold", "Italic", "Find"}));
    EXPECT_FALSE(added->stores.sets.set(stripAppID)->autoFill);
    EXPECT_EQ(added->stores.pins, f.stores.pins);
}

// Zoom is the last set item on the strip, so Find lands between Zoom and Extra, which did not fit.
// The set already existed, so nothing is materialized.
TEST(SuggestionApply, APlainAddGoesRightAfterTheLastShownSetItem) {
    ApplyFixture f;
    const auto added = f.add({"Edit", "Find"});
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->materialized);
    EXPECT_EQ(titles(added->stores), (Path{"Show Toolbar", "action", "Zoom", "Find", "Extra"}));

    // With no set button on the strip the command goes to the end.
    f.slots = {f.slots[0], f.slots[4]};
    // Slots 0 and 4 keep only the app pin and Look Up.
    EXPECT_EQ(titles(f.add({"Edit", "Find"})->stores),
              (Path{"Show Toolbar", "action", "Zoom", "Extra", "Find"}));
}

TEST(SuggestionApply, ASwapTakesThePlaceOfTheButtonItReplaces) {
    ApplyFixture f;
    // Swapping out Hide Toolbar puts Find before the command, the next set button.
    const auto first = f.add({"Edit", "Find"}, 1);
    ASSERT_TRUE(first);
    // Find takes index 0, Show Toolbar's place, because Hide Toolbar on the strip is that set
    // item.
    EXPECT_EQ(titles(first->stores), (Path{"Find", "action", "Zoom", "Extra"}));

    // Swapping out the last set button puts Find after the new last one.
    EXPECT_EQ(titles(f.add({"Edit", "Find"}, 3)->stores),
              (Path{"Show Toolbar", "action", "Find", "Extra"}));

    // Swapping out an app pin unpins it and puts Find before the first set button after it.
    const auto pin = f.add({"Edit", "Find"}, 0);
    ASSERT_TRUE(pin);
    EXPECT_TRUE(pin->stores.pins.pins(stripAppID).empty());
    EXPECT_EQ(titles(pin->stores), (Path{"Find", "Show Toolbar", "action", "Zoom", "Extra"}));

    // A button that cannot be removed refuses the whole swap.
    EXPECT_FALSE(f.add({"Edit", "Find"}, 4));
    // Index 4 is the Look Up context button and 9 lies past the five slots; both give no result.
    EXPECT_FALSE(f.add({"Edit", "Find"}, 9));
}

TEST(SuggestionApply, RefusesDuplicatesAndAFullSet) {
    ApplyFixture f;
    EXPECT_FALSE(f.add({"View", "Hide Toolbar"})) << "its Show counterpart is in the set";
    // "zoom…" differs from Zoom only in case and a trailing ellipsis, and is still refused as a
    // duplicate.
    EXPECT_FALSE(f.add({"View", "zoom…"}));

    std::vector<AppSetItem> items;
    // 23 Format items plus Zoom make 24. The plain add below is refused, so this set counts as
    // full.
    for (int i = 0; i < 23; ++i) {
        items.push_back(pathItem({"Format", "C" + std::to_string(i)}));
    }
    items.push_back(pathItem({"View", "Zoom"}));
    f.stores.sets.store(AppSet{stripAppID, "Example", items, false});
    f.slots = StripArrangement::slots({appPin("A"), setButton({"View", "Zoom"})}, {});
    // Snapshot used to show that the refused calls change no store.
    const ArrangeStores before = f.stores;
    EXPECT_FALSE(f.add({"Edit", "Find"}));
    EXPECT_FALSE(f.add({"Edit", "Find"}, 0)) << "swapping out a pin frees no set place";
    EXPECT_EQ(f.stores, before);
    // Slot 1 is the Zoom set button. Swapping it out frees a place, so the add succeeds and Find
    // is the last item.
    const auto swapped = f.add({"Edit", "Find"}, 1);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(titles(swapped->stores).back(), "Find");
}

TEST(SuggestionApply, QuotedUserTextIsNotStored) {
    ApplyFixture f;
    const auto added = f.add({"File", "Export “Q3 Report”"});
    ASSERT_TRUE(added);
    const auto set = added->stores.sets.set(stripAppID);
    // The set is now Show Toolbar, command, Zoom, Find, Extra, so the new item sits at index 3 and
    // keeps only Export from the quoted title.
    EXPECT_EQ(set->items[3].paths.front(), (Path{"File", "Export"}));
}

TEST(SuggestionApply, ToastTexts) {
    // Without a replaced title the toast reads as an add; with one it names both titles.
    EXPECT_EQ(SuggestionApply::toastText("Find", std::nullopt), "Added “Find”");
    EXPECT_EQ(SuggestionApply::toastText("Find", "Print"), "Swapped “Print” for “Find”");
}

}  // namespace
}  // namespace vz
