/*
 * Tests ButtonHotKeyBook, which keeps a map of wanted button shortcuts registered with the system,
 * and ButtonHotKeyCandidate, which lists the buttons that can take one. FakeSystem hands out
 * integer handles, refuses chosen key codes and logs each register and unregister call. That lets
 * the tests check the order of calls, the ids handed out, which keys stay live and which are
 * recorded as failed. Each sync receives the full wanted map and makes only the changes that
 * differ from what is live.
 */
#include "core/hotkeys/ButtonHotKeyBook.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/hotkeys/ButtonHotKeyCandidate.hpp"

namespace vz {
namespace {

const HotKey keyA{0, HotKey::command | HotKey::option, "A"};
const HotKey keyB{11, HotKey::command | HotKey::option, "B"};
const HotKey keyC{8, HotKey::command | HotKey::option, "C"};
const ButtonTarget first = ButtonTarget::menu("com.example", {"File", "Export"});
const ButtonTarget second = ButtonTarget::menu("com.example", {"File", "Print"});

// A system in miniature: handles are numbers, refused key codes fail, every call is logged.
struct FakeSystem {
    // Key codes that registration refuses, handles currently held, and the calls made, in order.
    std::set<std::uint32_t> refused;
    std::set<int> held;
    std::vector<std::string> calls;
    int nextHandle = 1;

    ButtonHotKeyBook<int>::Register registerKey() {
        // Logs the label and id, refuses a listed key code, and otherwise holds and returns the
        // next handle.
        return [this](const HotKey& key, std::uint32_t id) -> std::optional<int> {
            calls.push_back("register " + key.keyLabel + " #" + std::to_string(id));
            if (refused.contains(key.keyCode)) {
                return std::nullopt;
            }
            held.insert(nextHandle);
            return nextHandle++;
        };
    }
    ButtonHotKeyBook<int>::Unregister unregisterKey() {
        return [this](const int& handle) {
            calls.push_back("unregister " + std::to_string(handle));
            held.erase(handle);
        };
    }
};

TEST(ButtonHotKeyBook, SyncRegistersNewBeforeReleasingOld) {
    FakeSystem system;
    ButtonHotKeyBook<int> book;
    // Two targets: registration runs in key-code order, so keyA (code 0) comes before keyB (code
    // 11) and they take ids 1001 and 1002.
    book.sync({{first, keyB}, {second, keyA}}, system.registerKey(), system.unregisterKey());
    EXPECT_EQ(system.calls, (std::vector<std::string>{"register A #1001", "register B #1002"}))
        << "in key-code order, ids from 1001";
    EXPECT_EQ(book.target(1002), first);
    EXPECT_EQ(book.target(1003), std::nullopt);

    system.calls.clear();
    // The same key code with an extra modifier bit and another label counts as the same keys, so
    // nothing is registered again.
    book.sync({{first, HotKey{11, keyB.modifiers | 0x400, "b"}}, {second, keyA}},
              system.registerKey(), system.unregisterKey());
    EXPECT_TRUE(system.calls.empty()) << "the same keys need nothing";

    // first moves to keyC: the new key is registered under 1003 before handle 2, which held keyB,
    // is released.
    book.sync({{first, keyC}, {second, keyA}}, system.registerKey(), system.unregisterKey());
    EXPECT_EQ(system.calls, (std::vector<std::string>{"register C #1003", "unregister 2"}));
    EXPECT_EQ(book.target(1003), first);

    system.calls.clear();
    // With keyB refused, first's attempt fails and is listed in failed, while its keyC
    // registration stays live.
    system.refused.insert(keyB.keyCode);
    book.sync({{first, keyB}, {second, keyA}}, system.registerKey(), system.unregisterKey());
    EXPECT_EQ(system.calls, (std::vector<std::string>{"register B #1004"}));
    EXPECT_EQ(book.failed, (std::map<ButtonTarget, HotKey>{{first, keyB}}));
    EXPECT_EQ(book.live.at(first).hotKey, keyC) << "the old key keeps working";

    system.calls.clear();
    // second is no longer wanted, so handle 1 is released; first wants its live key again, which
    // clears the failure.
    book.sync({{first, keyC}}, system.registerKey(), system.unregisterKey());
    EXPECT_EQ(system.calls, (std::vector<std::string>{"unregister 1"}));
    EXPECT_TRUE(book.failed.empty());
}

TEST(ButtonHotKeyBook, AKeyMovingToAnotherTargetIsReleasedFirst) {
    FakeSystem system;
    ButtonHotKeyBook<int> book;
    book.sync({{first, keyA}}, system.registerKey(), system.unregisterKey());
    system.calls.clear();
    // Here the key moves between targets, so the old registration is released before the new one,
    // the reverse of the order above; the new id is 1002.
    book.sync({{second, keyA}}, system.registerKey(), system.unregisterKey());
    EXPECT_EQ(system.calls, (std::vector<std::string>{"unregister 1", "register A #1002"}));

    // Two wanted targets with the same keys: the system takes the first one only.
    FakeSystem strict;
    ButtonHotKeyBook<int> both;
    // Refuses any keys already live in the book, as a system refuses a second registration of the
    // same keys.
    auto refuseHeldKeys = [&](const HotKey& key, std::uint32_t id) -> std::optional<int> {
        for (const auto& [target, live] : both.live) {
            if (live.hotKey.sameKeys(key)) {
                return std::nullopt;
            }
        }
        return strict.registerKey()(key, id);
    };
    both.sync({{first, keyA}, {second, keyA}}, refuseHeldKeys, strict.unregisterKey());
    EXPECT_EQ(both.live.size(), 1u);
    EXPECT_TRUE(both.live.contains(first));
    EXPECT_EQ(both.failed, (std::map<ButtonTarget, HotKey>{{second, keyA}}));
}

TEST(ButtonHotKeyBook, ClearKeepsTheIdsGoingAndIdsWrap) {
    FakeSystem system;
    ButtonHotKeyBook<int> book;
    book.sync({{first, keyA}, {second, keyB}}, system.registerKey(), system.unregisterKey());
    // clear releases every handle but keeps the id counter, so the next registration gets 1003.
    book.clear(system.unregisterKey());
    EXPECT_TRUE(system.held.empty());
    EXPECT_TRUE(book.live.empty());
    book.sync({{first, keyA}}, system.registerKey(), system.unregisterKey());
    EXPECT_EQ(book.live.at(first).id, 1003u);

    // Puts the counter just below the top of the range, so second's new key takes the top id,
    // 101000, and the id after it wraps.
    book.nextID = ButtonHotKeyBook<int>::lastID - 1;
    book.sync({{first, keyA}, {second, keyB}}, system.registerKey(), system.unregisterKey());
    EXPECT_EQ(book.live.at(second).id, 101000u);
    // 1000 is free, so the wrap hands it out; then 1001 and 1002 (1003 is live).
    book.sync({{first, keyC}, {second, keyA}}, system.registerKey(), system.unregisterKey());
    EXPECT_EQ(book.live.at(first).id, 1001u);
    EXPECT_EQ(book.live.at(second).id, 1000u);
    // Ids in use are skipped: 1000 and 1001 are live while the new key is registered.
    book.nextID = 999;
    book.sync({{first, keyB}, {second, keyA}}, system.registerKey(), system.unregisterKey());
    EXPECT_EQ(book.live.at(first).id, 1002u);
}

// A URL command with a fixed address, scoped to bundleID when one is given.
CustomAction linkCommand(const UUID& id, const std::string& name,
                         std::optional<std::string> bundleID = std::nullopt) {
    return CustomAction(id, name, std::nullopt, CustomActionKind::url, "https://example.com",
                        std::move(bundleID));
}

TEST(ButtonHotKeyCandidate, ListsEachButtonOnceInOrder) {
    const UUID commandID = UUID::random();
    PinStore pins;
    // The second global pin is empty and adds no candidate.
    pins.globalPins = {{"Edit", "Paste and Match Style"}, {}};
    pins.appPins["com.b"] = {{"View", "Hide Sidebar"}, {"File", "Print"}};
    pins.appPins["com.a"] = {{"Edit", "Find"}};
    // One item with two menu paths and its own label; it becomes a single candidate carrying both
    // paths.
    AppSetItem labelled(UUID::random(), {{"View", "Show Sidebar"}, {"View", "Sidebar"}},
                        std::nullopt, "Sidebar", std::nullopt);
    AppSetStore sets({{"com.b", AppSet{"com.b",
                                       "B",
                                       {AppSetItem::forAction(commandID), labelled,
                                        AppSetItem::menu({"Edit", "Paste and Match Style"})},
                                       true}}});

    // Commands come first, then global pins, then each app's entries by bundle id; com.b's pin on
    // Hide Sidebar adds no entry of its own, and the action item in com.b's set is the Launch
    // command already listed.
    const auto list =
        ButtonHotKeyCandidate::all({linkCommand(commandID, "Launch", "com.b")}, pins, sets);
    std::vector<std::string> names;
    for (const auto& candidate : list) {
        names.push_back(candidate.name + "@" + candidate.bundleID.value_or("*"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Launch@com.b", "Paste and Match Style@*",
                                               "Find@com.a", "Sidebar@com.b",
                                               "Paste and Match Style@com.b", "Print@com.b"}));
    EXPECT_EQ(list[3].paths.size(), 2u);
    EXPECT_EQ(list[0].target, ButtonTarget::action(commandID));
    EXPECT_TRUE(list[0].paths.empty());

    // Looking up the Hide Sidebar pin returns the Sidebar candidate, while the same path under
    // another app finds nothing.
    const auto found =
        ButtonHotKeyCandidate::find(ButtonTarget::menu("com.b", {"View", "Hide Sidebar"}), list);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Sidebar");
    EXPECT_FALSE(ButtonHotKeyCandidate::find(ButtonTarget::menu("com.c", {"File", "Print"}), list));
    // bindings yields one entry per candidate.
    EXPECT_EQ(ButtonHotKeyCandidate::bindings(list).size(), list.size());
}

}  // namespace
}  // namespace vz
