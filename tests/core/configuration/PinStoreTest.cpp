/*
 * Tests the pin store: global and per-app lists of menu paths, hidden preset slots, and loading
 * from and saving to a defaults store. A path is reduced to a storable form before use, and the
 * two titles of a toggle pair count as one pin. Loading drops unreadable or duplicate entries and
 * writes back only lists it could read whole. pathList builds the nested-array shape that load
 * reads, so tests can seed MemoryDefaults directly.
 */
#include "core/configuration/PinStore.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/accessibility/MenuTitle.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/configuration/AppSetItem.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {
namespace {

using Path = PinStore::Path;
const std::string pinnedApp = "com.example.app";

// Each path becomes an inner array of its titles, giving the list stored under globalPins and
// under each appPins entry.
DefaultsValue pathList(std::vector<Path> paths) {
    DefaultsValue::Array list;
    for (auto& p : paths) {
        list.emplace_back(DefaultsValue::Array(p.begin(), p.end()));
    }
    return list;
}

TEST(PinStore, TogglePathsAreOnePinAndPinningAgainMovesToTheEnd) {
    PinStore store;
    store.setPinned({"View", "Show Sidebar"}, PinScope::app, pinnedApp, true);
    // Show and Hide Sidebar are one pin, so asking about the other title of the pair is answered
    // yes. The global scope holds nothing.
    EXPECT_TRUE(store.isPinned({"View", "Hide Sidebar"}, PinScope::app, pinnedApp));
    EXPECT_FALSE(store.isPinned({"View", "Hide Sidebar"}, PinScope::global, pinnedApp));

    store.setPinned({"File", "A"}, PinScope::app, pinnedApp, true);
    store.setPinned({"View", "Hide Sidebar"}, PinScope::app, pinnedApp, true);
    // The list was Show Sidebar then File A. Pinning the pair again by its other title removes the
    // old entry and appends Hide Sidebar at the end.
    EXPECT_EQ(store.pins(pinnedApp), (PinStore::PathList{{"File", "A"}, {"View", "Hide Sidebar"}}));

    store.unpinEverywhere({"File", "A"}, pinnedApp);
    // Unpinning by the pair's other title still finds the Hide Sidebar entry, which empties the
    // app's list.
    store.unpinEverywhere({"View", "Show Sidebar"}, pinnedApp);
    EXPECT_FALSE(store.appPins.contains(pinnedApp)) << "the last unpin removes the app's entry";
}

TEST(PinStore, OnlyStorablePathsArePinned) {
    struct Case {
        Path path;
        std::optional<Path> stored;
    };
    // A one-title path is refused, and so is a title made only of whitespace, including a no-break
    // space and a tab. A trailing quoted part is cut off, a title that is all quotation is
    // refused, and an inner line break is kept.
    const Case cases[] = {
        {{"Edit"}, std::nullopt},
        {{"File", "  "}, std::nullopt},
        {{"File", "\u00A0\t"}, std::nullopt},
        {{"File", "Open “Report.pdf”"}, Path{"File", "Open"}},
        {{"File", "“Report.pdf”"}, std::nullopt},
        {{"File", "Line\nBreak"}, Path{"File", "Line\nBreak"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PinStore::storable(c.path), c.stored);
        PinStore store;
        store.setPinned(c.path, PinScope::global, std::nullopt, true);
        // setPinned applies the same rule, so a refused path adds nothing instead of storing the
        // raw titles.
        EXPECT_EQ(store.globalPins.size(), c.stored ? 1u : 0u);
    }
    PinStore store;
    store.setPinned({"File", "Open"}, PinScope::app, std::nullopt, true);
    EXPECT_EQ(store, PinStore{}) << "an app pin without an app does nothing";
}

// A title longer than any menu's names no command: a pin or an app set's item stored with one is
// not read, and the stored list is written back without the pin.
TEST(PinStore, APathWithATitleLongerThanAnyMenusIsNotRead) {
    // longestTitleBytes is the bound: a title of exactly that many bytes is kept, and one byte
    // more drops the whole path.
    const std::string longest(longestTitleBytes, 'x');
    const std::string longer = longest + "x";
    MemoryDefaults defaults;
    defaults.set("globalPins", pathList({{"File", longest}, {"File", longer}}));
    EXPECT_EQ(PinStore::load(defaults).globalPins, (PinStore::PathList{{"File", longest}}));
    // Load writes the cleaned list back, so the over-long path is gone from defaults as well.
    EXPECT_EQ(defaults.value("globalPins"), pathList({{"File", longest}}));

    const auto item = [](const std::string& title) {
        const auto paths = nlohmann::json::array({nlohmann::json::array({"File", title})});
        return AppSetItem::fromJson(
            nlohmann::json{{"id", "00000000-0000-4000-8000-000000000001"}, {"paths", paths}});
    };
    // Both titles still yield an item, so the longer one fails by leaving the item with no paths,
    // not by failing the parse.
    ASSERT_TRUE(item(longest) && item(longer));
    EXPECT_TRUE(item(longest)->isValid());
    EXPECT_FALSE(item(longer)->isValid()) << "read as an item without paths";
}

TEST(PinStore, LoadCleansAndWritesBackWhatItCouldReadWhole) {
    MemoryDefaults defaults;
    // The two toolbar titles are one pin, so the second is a duplicate and is dropped.
    defaults.set("globalPins", pathList({{"View", "Show Toolbar"}, {"View", "Hide Toolbar"}}));
    defaults.set("appPins",
                 DefaultsValue::Dictionary{{"a", pathList({{"Edit"}})}, {"b", pathList({})}});
    auto store = PinStore::load(defaults);
    EXPECT_EQ(store.globalPins, (PinStore::PathList{{"View", "Show Toolbar"}}));
    EXPECT_TRUE(store.appPins.empty());
    EXPECT_EQ(defaults.value("globalPins"), pathList({{"View", "Show Toolbar"}}));
    // Both lists were read whole, so the write-back replaces them with their cleaned forms, down
    // to an empty dictionary.
    EXPECT_EQ(defaults.value("appPins"), DefaultsValue(DefaultsValue::Dictionary{}));
}

TEST(PinStore, OneBadEntryLosesOnlyItselfAndIsNotWrittenBack) {
    MemoryDefaults defaults;
    // Each app entry is judged on its own. A non-list, a path with a non-string title, a stray
    // string and a toggle duplicate each lose only themselves.
    const DefaultsValue stored = DefaultsValue::Dictionary{
        {"good", pathList({{"File", "Export"}})},
        {"bad", "not a list"},
        {"mixed", DefaultsValue::Array{DefaultsValue::Array{"View", "Zoom In"},
                                       DefaultsValue::Array{"View", 3}, "stray"}},
        {"dupes", pathList({{"View", "Show Sidebar"}, {"View", "Hide Sidebar"}})},
    };
    defaults.set("appPins", stored);
    auto store = PinStore::load(defaults);
    EXPECT_EQ(store.pins("good"), (PinStore::PathList{{"File", "Export"}}));
    EXPECT_EQ(store.pins("mixed"), (PinStore::PathList{{"View", "Zoom In"}}));
    EXPECT_EQ(store.pins("dupes"), (PinStore::PathList{{"View", "Show Sidebar"}}));
    EXPECT_FALSE(store.appPins.contains("bad"));
    // Some entries here could not be read whole, so the stored dictionary is left exactly as it
    // was instead of being replaced with the cleaned one.
    EXPECT_EQ(defaults.value("appPins"), stored)
        << "loading never writes over what it could not read";

    // A stored value of the wrong type reads as empty and stays as it is, too.
    defaults.set("globalPins", "garbage");
    EXPECT_TRUE(PinStore::load(defaults).globalPins.empty());
    EXPECT_EQ(defaults.string("globalPins"), "garbage");
}

TEST(PinStore, HiddenPresetSlotsAreStoredByTheSlotsFirstPath) {
    // Safari's Translate slot answers to "Translate to English" and to "Translate".
    const std::string safari = MenuPreset::safari().bundleID;
    // Hiding by either title of the slot stores the slot's first path, so the save and load round
    // trip returns first.
    const Path first{"View", "Translation", "Translate to English"};
    const Path alternative{"View", "Translation", "Translate"};
    PinStore store;
    store.setPresetHidden(alternative, safari, true);
    MemoryDefaults defaults;
    store.save(defaults);
    auto loaded = PinStore::load(defaults);
    EXPECT_EQ(loaded.hiddenPresetsFor(safari), (PinStore::PathList{first}));
    // Unhiding by the first path removes the preset's entry entirely, leaving the map empty.
    loaded.setPresetHidden(first, safari, false);
    EXPECT_TRUE(loaded.hiddenPresets.empty());
}

TEST(PinStore, AddPinUnderALimit) {
    PinStore store;
    for (const char* title : {"A", "B", "C", "D"}) {
        store.setPinned({"Menu", title}, PinScope::app, pinnedApp, true);
    }
    store.setPinned({"Menu", "G1"}, PinScope::global, std::nullopt, true);
    store.setPinned({"Menu", "G2"}, PinScope::global, std::nullopt, true);

    // An app-scope pin with no app gives noApp.
    EXPECT_EQ(store.addPin({"Menu", "G1"}, PinScope::app, std::nullopt, 6).kind, PinOutcome::noApp);
    EXPECT_EQ(store.addPin({"Menu", "A"}, PinScope::app, pinnedApp, 6).kind,
              PinOutcome::alreadyPinned);
    // The app has four pins and the limit is six, yet E is refused as full. The limit counts the
    // app's pins together with the two global ones: 4 + 2 = 6.
    EXPECT_EQ(store.addPin({"Menu", "E"}, PinScope::app, pinnedApp, 6), PinOutcome::makeFull(6));
    // A global pin requested with an app in hand also counts that app's pins, so it hits the same
    // 6.
    EXPECT_EQ(store.addPin({"Menu", "E"}, PinScope::global, pinnedApp, 6), PinOutcome::makeFull(6));
    EXPECT_EQ(store.pinCount(std::nullopt), 2);
    // With no app only the two global pins count, so a third fits under six.
    EXPECT_EQ(store.addPin({"Menu", "E"}, PinScope::global, std::nullopt, 6).kind,
              PinOutcome::pinned);
    EXPECT_EQ(store.pinCount(std::nullopt), 3);
}

TEST(PinStore, MovingPins) {
    auto list = [](std::vector<std::string> titles) {
        PinStore::PathList out;
        for (auto& t : titles) {
            out.push_back({"M", t});
        }
        return out;
    };
    struct Case {
        std::vector<int> from;
        int to;
        std::vector<std::string> expected;
    };
    // movePins takes indices into the original list and a target slot counted before removal.
    // Moving A and C to 4 puts them before E. An empty source, an out-of-range source or an
    // out-of-range target leaves the list unchanged.
    const Case cases[] = {
        {{0, 2}, 4, {"B", "D", "A", "C", "E"}}, {{4}, 0, {"E", "A", "B", "C", "D"}},
        {{1}, 5, {"A", "C", "D", "E", "B"}},    {{}, 1, {"A", "B", "C", "D", "E"}},
        {{5}, 0, {"A", "B", "C", "D", "E"}},    {{0}, 6, {"A", "B", "C", "D", "E"}},
        {{0}, -1, {"A", "B", "C", "D", "E"}},
    };
    for (const auto& c : cases) {
        PinStore store;
        store.globalPins = list({"A", "B", "C", "D", "E"});
        store.movePins(std::nullopt, c.from, c.to);
        EXPECT_EQ(store.globalPins, list(c.expected));
    }
    PinStore store;
    store.appPins[pinnedApp] = list({"A", "B", "C"});
    // movePin's last argument is a step, not a slot. Here A at 0 moves down one.
    store.movePin(pinnedApp, 0, 1);
    EXPECT_EQ(store.pins(pinnedApp), list({"B", "A", "C"}));
    // C is already last, so a step down does nothing.
    store.movePin(pinnedApp, 2, 1);
    EXPECT_EQ(store.pins(pinnedApp), list({"B", "A", "C"}));
    // A at 1 steps up one, back to the front.
    store.movePin(pinnedApp, 1, -1);
    EXPECT_EQ(store.pins(pinnedApp), list({"A", "B", "C"}));
    // Moving within an app that has no pins does not create an empty entry for it.
    store.movePins("other.app", {0}, 1);
    EXPECT_FALSE(store.appPins.contains("other.app"));
}

}  // namespace
}  // namespace vz
