/*
 * Tests ButtonHotKeyStore and ButtonHotKeyGate. The store loads its JSON list from a defaults
 * store, checks a new assignment against the other shortcuts and a cap, works out which keys are
 * wanted for the frontmost app, and restores a saved list. The gate decides whether a button's
 * shortcut may fire. MemoryDefaults stands in for the persistent store, so saved bytes can be read
 * back and inspected.
 */
#include "core/hotkeys/ButtonHotKey.hpp"

#include <gtest/gtest.h>

#include "core/base/Json.hpp"
#include "core/base/MemoryDefaults.hpp"

namespace vz {
namespace {

const HotKey cmdOptA{0, HotKey::command | HotKey::option, "A"};
const HotKey cmdOptB{11, HotKey::command | HotKey::option, "B"};
ButtonTarget sidebar(const char* title) {
    return ButtonTarget::menu("com.example", {"View", title});
}

TEST(ButtonHotKeyStore, LoadIsTolerantAndCleaned) {
    MemoryDefaults defaults;
    // Six entries: two complete menu targets, a bare number, a menu target without a bundle id, an
    // action target and a menu target with an empty path.
    const std::string list = R"([
        {"target": {"menu": {"bundleID": "com.example", "path": ["View", "Show Sidebar"]}},
         "hotKey": {"keyCode": 0, "modifiers": 2304, "keyLabel": "A"}},
        {"target": {"menu": {"bundleID": "com.example", "path": ["View", "Hide Sidebar"]}},
         "hotKey": {"keyCode": 11, "modifiers": 2304, "keyLabel": "B"}},
        7,
        {"target": {"menu": {"path": ["File", "New"]}},
         "hotKey": {"keyCode": 12, "modifiers": 512, "keyLabel": "Q"}},
        {"target": {"action": {"_0": "00000000-0000-4000-8000-00000000000a"}},
         "hotKey": {"keyCode": 13, "modifiers": 256, "keyLabel": "W"}},
        {"target": {"menu": {"bundleID": null, "path": []}},
         "hotKey": {"keyCode": 14, "modifiers": 256, "keyLabel": "E"}}
    ])";
    defaults.set(ButtonHotKeyStore::key, dataFromString(list));
    auto store = ButtonHotKeyStore::load(defaults);
    // Loading keeps only the first entry and the action target, and the cleaned store saves and
    // loads back equal.
    ASSERT_EQ(store.entries().size(), 2u);
    EXPECT_EQ(store.entries()[0].target, sidebar("Show Sidebar"));
    EXPECT_TRUE(store.entries()[1].target.asAction());
    store.save(defaults);
    EXPECT_EQ(ButtonHotKeyStore::load(defaults), store);

    // A JSON object in place of a list loads as empty.
    defaults.set(ButtonHotKeyStore::key, dataFromString("{}"));
    EXPECT_TRUE(ButtonHotKeyStore::load(defaults).entries().empty());

    // A target for every app is saved with no bundleID field at all.
    ButtonHotKeyStore everyApp({{ButtonTarget::menu(std::nullopt, {"File", "New"}), cmdOptA}});
    everyApp.save(defaults);
    EXPECT_EQ(stringFromData(*defaults.data(ButtonHotKeyStore::key)).find("bundleID"),
              std::string::npos);
}

TEST(ButtonHotKeyStore, AssigningChecksInOrder) {
    ButtonHotKeyStore store;
    const HotKey open{49, HotKey::control | HotKey::option, "Space"};
    const HotKey search{40, HotKey::control | HotKey::option, "K"};
    // Checks run in order: a shift-only key is refused as noModifier, then the open shortcut, then
    // the search shortcut, before any clash with another button.
    EXPECT_EQ(store.set(HotKey{0, HotKey::shift, "A"}, sidebar("Show Sidebar"), open, search)->kind,
              ButtonHotKeyProblem::noModifier);
    EXPECT_EQ(store.set(open, sidebar("Show Sidebar"), open, search)->kind,
              ButtonHotKeyProblem::sameAsOpen);
    EXPECT_EQ(store.set(search, sidebar("Show Sidebar"), open, search)->kind,
              ButtonHotKeyProblem::sameAsSearch);
    EXPECT_EQ(store.set(cmdOptA, sidebar("Show Sidebar"), open, search), std::nullopt);
    EXPECT_EQ(store.set(cmdOptA, sidebar("Hide Sidebar"), open, search), std::nullopt)
        << "the same button may take its own key again";
    // The same key with an extra modifier bit still clashes with the sidebar's entry, and the
    // message names the holder through the callback.
    HotKey withCaps{0, cmdOptA.modifiers | 0x400, "A"};
    auto clash =
        store.set(withCaps, ButtonTarget::menu("com.example", {"File", "New"}), open, search);
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->kind, ButtonHotKeyProblem::sameAsButton);
    EXPECT_EQ(clash->message(withCaps, [](const ButtonTarget&) { return std::string("Sidebar"); }),
              "⌥⌘A is already the shortcut of “Sidebar”.");

    // 31 more entries bring the store to 32, the cap: changing an existing entry's key still
    // works, but a new target is refused.
    for (int i = 1; i < 32; ++i) {
        ASSERT_EQ(
            store.set(HotKey{static_cast<std::uint32_t>(100 + i), HotKey::command, "x"},
                      ButtonTarget::menu("com.example", {"M", std::to_string(i)}), open, search),
            std::nullopt);
    }
    EXPECT_EQ(store.set(cmdOptB, sidebar("Show Sidebar"), open, search), std::nullopt)
        << "replacing a key works at the cap";
    EXPECT_EQ(store
                  .set(HotKey{99, HotKey::command, "y"}, ButtonTarget::action(UUID::random()), open,
                       search)
                  ->kind,
              ButtonHotKeyProblem::capReached);
    // Removing Hide Sidebar's key drops the sidebar entry, taking the count from 32 to 31.
    store.set(std::nullopt, sidebar("Hide Sidebar"), open, search);
    EXPECT_EQ(store.entries().size(), 31u);
}

TEST(ButtonHotKeyStore, WantedKeysAndTheGate) {
    const UUID deleted = UUID::random();
    const UUID kept = UUID::random();
    ButtonHotKeyStore store({
        {ButtonTarget::menu(std::nullopt, {"File", "New"}), cmdOptA},
        {sidebar("Show Sidebar"), cmdOptB},
        {ButtonTarget::action(deleted), HotKey{3, HotKey::command, "F"}},
        {ButtonTarget::action(kept), HotKey{4, HotKey::command, "H"}},
    });
    // kept is scoped to com.example; any other id, such as deleted, gets an empty Scope.
    ButtonTarget::ActionScope scope = [&](const UUID& id) -> ButtonTarget::Scope {
        if (id == kept) {
            return std::optional<std::string>("com.example");
        }
        return std::nullopt;
    };
    // The every-app menu key counts for any frontmost app; com.example adds its sidebar key and
    // kept's command to make 3, and deleted's command counts for none.
    EXPECT_EQ(store.wanted(std::nullopt, scope).size(), 1u);
    EXPECT_EQ(store.wanted("com.example", scope).size(), 3u);
    EXPECT_EQ(store.wanted("com.other", scope).size(), 1u);

    const ButtonTarget::Scope everyApp = std::optional<std::string>();
    const ButtonTarget::Scope example = std::optional<std::string>("com.example");
    // An every-app scope fires while the third argument is false, an empty Scope fires in none of
    // these cases, and an app scope fires only when that app is frontmost.
    EXPECT_TRUE(ButtonHotKeyGate::mayFire(everyApp, std::nullopt, false));
    EXPECT_FALSE(ButtonHotKeyGate::mayFire(everyApp, "com.example", true));
    EXPECT_FALSE(ButtonHotKeyGate::mayFire(ButtonTarget::Scope(), "com.example", false));
    EXPECT_FALSE(ButtonHotKeyGate::mayFire(example, std::nullopt, false));
    EXPECT_TRUE(ButtonHotKeyGate::mayFire(example, "com.example", false));
}

TEST(ButtonHotKeyStore, RestoreReportsWhatItCouldNotPutBack) {
    ButtonHotKeyStore store({{sidebar("Show Sidebar"), cmdOptA}});
    const ButtonTarget newButton = ButtonTarget::menu("com.example", {"File", "Export"});
    const ButtonTarget goneButton = ButtonTarget::menu("com.example", {"File", "Gone"});
    // goneButton is rejected by the exists callback and not reported; only newButton comes back
    // unrestored, for a clash with a button's key, and the store still holds one entry.
    auto unrestored = store.restore(
        {{sidebar("Hide Sidebar"), cmdOptB}, {goneButton, cmdOptB}, {newButton, cmdOptA}},
        [&](const ButtonTarget& t) { return !(t == goneButton); }, std::nullopt, std::nullopt,
        nullptr);
    ASSERT_EQ(unrestored.size(), 1u);
    EXPECT_EQ(unrestored[0].second.kind, ButtonHotKeyProblem::sameAsButton);
    EXPECT_EQ(store.entries().size(), 1u);
    // The desktop shortcut list is matched against cmdOptA and yields the warning text below.
    EXPECT_EQ(ButtonHotKeyStore::systemWarning(cmdOptA, {HotKey{0, 0x900 | 0x400, "a"}}),
              "⌥⌘A is also a desktop shortcut. Vuviduzo's may not fire while that one is on "
              "(your desktop's keyboard shortcut settings).");
}

}  // namespace
}  // namespace vz
