/*
 * Checks AppSetStore, which holds the per-app button sets as one JSON object under
 * AppSetStore::key in a defaults store. It also checks AppRowSource, which decides what a row
 * shows for an app, and AppSetMigration, which moves untouched sets and their hot keys to the
 * current preset. Loading reads each member on its own, so one bad member costs only itself. merge
 * and save write back while keeping members they could not read, and a record that is no object is
 * copied to unreadableKey before a write replaces it. MemoryDefaults stands in for the backing
 * store throughout.
 */
#include "core/configuration/AppSetStore.hpp"

#include <gtest/gtest.h>

#include "core/base/Json.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/configuration/AppRowSource.hpp"
#include "core/configuration/AppSetMigration.hpp"
#include "core/configuration/PresetHistory.hpp"

namespace vz {
namespace {

// A set for the bundle id with the fixed name "App", the given items and auto-fill on.
AppSet setWith(std::string bundleID, std::vector<AppSetItem> items) {
    return AppSet{std::move(bundleID), "App", std::move(items), true};
}

// Only com.sound loads. A member that is a number, a member with no items array and the empty key
// are each skipped, and the map key wins over the bundleID written inside the member. Loading
// leaves the stored bytes exactly as they were.
TEST(AppSetStore, LoadsMemberByMemberAndKeepsTheRecordUntilTheNextSave) {
    MemoryDefaults defaults;
    const std::string record = R"({
        "com.number": 7,
        "com.noitems": {"bundleID": "com.noitems"},
        "com.sound": {"bundleID": "com.other", "appName": "Sound", "items": [
            {"id": "00000000-0000-4000-8000-000000000001", "paths": [["File", "Open"]]}]},
        "": {"items": []}
    })";
    defaults.set(AppSetStore::key, dataFromString(record));
    auto store = AppSetStore::load(defaults);
    EXPECT_EQ(store.bundleIDs(), std::vector<std::string>{"com.sound"});
    EXPECT_EQ(store.set("com.sound")->bundleID, "com.sound");
    EXPECT_EQ(defaults.data(AppSetStore::key), dataFromString(record));

    // Text that is not JSON, and JSON that is an array rather than an object, both load as an
    // empty store.
    for (const char* bad : {"not json", "[1, 2]"}) {
        defaults.set(AppSetStore::key, dataFromString(bad));
        EXPECT_TRUE(AppSetStore::load(defaults).sets().empty());
    }
}

// merge adds c.app, leaves a.app and the unreadable string of b.app as written, and writes the
// keys in sorted order, which the find positions check.
TEST(AppSetStore, MergeRewritesOnlyTheGivenSets) {
    MemoryDefaults defaults;
    defaults.set(AppSetStore::key,
                 dataFromString(R"({"b.app": "unreadable", "a.app": {"items": []}})"));
    AppSet changed = setWith("c.app", {AppSetItem::menu({"File", "New"})});
    AppSetStore::merge({changed}, defaults);
    const std::string text = stringFromData(*defaults.data(AppSetStore::key));
    EXPECT_LT(text.find("a.app"), text.find("b.app"));
    EXPECT_LT(text.find("b.app"), text.find("c.app"));
    EXPECT_NE(text.find("\"unreadable\""), std::string::npos);
    EXPECT_EQ(AppSetStore::load(defaults).set("c.app"), changed);
}

// A member nested too deep to parse, at 300 and at 50,000 levels, is dropped on load while its
// siblings still load. Every later write must keep its text verbatim; a search for the exact
// bracket run would fail if it were rewritten or dropped.
TEST(AppSetStore, OneMemberNestedTooDeepLosesOnlyItself) {
    const AppSet good1 = setWith("a.app", {AppSetItem::menu({"File", "New"})});
    const AppSet good2 = setWith("b.app", {AppSetItem::menu({"Edit", "Copy"})});
    AppSetStore both;
    both.store(good1);
    both.store(good2);
    for (const int levels : {300, 50'000}) {
        SCOPED_TRACE(levels);
        const std::string deep = std::string(static_cast<std::size_t>(levels), '[') +
                                 std::string(static_cast<std::size_t>(levels), ']');
        // a.app and b.app are written with dumpSorted so that they parse back equal to the sets in
        // both.
        const std::string record = R"({"a.app": )" + Json::dumpSorted(good1.toJson()) +
                                   R"(, "b.app": )" + Json::dumpSorted(good2.toJson()) +
                                   R"(, "c.app": {"items": )" + deep + "}}";
        MemoryDefaults defaults;
        defaults.set(AppSetStore::key, dataFromString(record));
        EXPECT_EQ(AppSetStore::load(defaults), both);

        // The start-up merge keeps the good sets and the unreadable member as written.
        AppSet changed = setWith("d.app", {AppSetItem::menu({"View", "Zoom"})});
        // merge writes d.app and keeps c.app's unread text, so a load gives the earlier sets plus
        // d.app while c.app still does not load.
        AppSetStore::merge({changed}, defaults);
        std::string text = stringFromData(*defaults.data(AppSetStore::key));
        EXPECT_NE(text.find(deep), std::string::npos);
        AppSetStore withChanged = both;
        withChanged.store(changed);
        EXPECT_EQ(AppSetStore::load(defaults), withChanged);

        // A save of the whole store keeps it too, and drops only what the store removed.
        withChanged.reset("a.app");
        // save writes its own sets and drops a.app, which the store reset, but puts the unread
        // member back with its original spacing after "c.app":{"items": .
        withChanged.save(defaults);
        text = stringFromData(*defaults.data(AppSetStore::key));
        EXPECT_NE(text.find(R"("c.app":{"items": )" + deep), std::string::npos);
        EXPECT_EQ(AppSetStore::load(defaults), withChanged);
        // The record was still an object, so nothing is set aside under unreadableKey.
        EXPECT_FALSE(defaults.data(AppSetStore::unreadableKey));
    }
}

// A record cut off mid-object loads as empty. Both paths, a merge and a save of a whole store,
// first copy the original bytes to unreadableKey and then write a new record that holds c.app.
TEST(AppSetStore, ARecordThatIsNoObjectIsKeptAsideBeforeAWriteReplacesIt) {
    for (const bool merging : {false, true}) {
        MemoryDefaults defaults;
        const std::string broken = R"({"a.app": {"items": []}, "b.app": )";
        defaults.set(AppSetStore::key, dataFromString(broken));
        EXPECT_TRUE(AppSetStore::load(defaults).sets().empty());
        AppSet changed = setWith("c.app", {AppSetItem::menu({"File", "New"})});
        if (merging) {
            AppSetStore::merge({changed}, defaults);
        } else {
            AppSetStore store;
            store.store(changed);
            store.save(defaults);
        }
        EXPECT_EQ(AppSetStore::load(defaults).set("c.app"), changed);
        EXPECT_EQ(defaults.data(AppSetStore::unreadableKey), dataFromString(broken));
    }
}

// store cleans each set first: 25 items become 24, and a set with an empty bundle id is not kept
// at all.
TEST(AppSetStore, EditsStoreCleanedSets) {
    AppSetStore store;
    AppSet big = setWith("com.big", {});
    for (int i = 0; i < 25; ++i) {
        big.items.push_back(AppSetItem::menu({"M", std::to_string(i)}));
    }
    store.store(big);
    EXPECT_EQ(store.set("com.big")->items.size(), 24u);
    store.store(setWith("", {}));
    EXPECT_EQ(store.sets().size(), 1u);
    // update runs the edit only when the bundle id is stored, and stores the edited set.
    bool ran = false;
    store.update("com.none", [&](AppSet&) { ran = true; });
    EXPECT_FALSE(ran);
    store.update("com.big", [](AppSet& s) { s.items.resize(2); });
    EXPECT_EQ(store.set("com.big")->items.size(), 2u);

    // bundleIDs sorts by byte value, so the uppercase S of com.apple.Safari comes before the
    // lowercase f of com.apple.finder.
    store.store(setWith("com.apple.finder", {}));
    store.store(setWith("com.apple.Safari", {}));
    EXPECT_EQ(store.bundleIDs(),
              (std::vector<std::string>{"com.apple.Safari", "com.apple.finder", "com.big"}));
}

// replace stores the new set and answers the actions dropped from the replaced set that nothing
// keeps. In the first block b is still used by two.app, c is pinned and d is in the third
// argument, which keeps it out of the answer, so nothing is left. In the second, with none pinned
// and nothing passed, b, c and d all are.
TEST(AppSetStore, ReplaceAnswersTheCommandsLeftWithoutUse) {
    const UUID a = UUID::random(), b = UUID::random(), c = UUID::random(), d = UUID::random();
    auto items = [](std::vector<UUID> ids) {
        std::vector<AppSetItem> out;
        for (auto id : ids) {
            out.push_back(AppSetItem::forAction(id));
        }
        return out;
    };
    auto action = [](UUID id, bool pinned) {
        return CustomAction(id, "x", std::nullopt, CustomActionKind::url, "https://x", std::nullopt,
                            pinned);
    };
    {
        AppSetStore store;
        store.store(setWith("one.app", items({a, b, c, d})));
        store.store(setWith("two.app", items({b})));
        auto orphans =
            store.replace(setWith("one.app", items({a})), {action(c, true), action(d, false)}, {d});
        EXPECT_TRUE(orphans.empty());
    }
    {
        AppSetStore store;
        store.store(setWith("one.app", items({a, b, c, d})));
        auto orphans =
            store.replace(setWith("one.app", items({a})), {action(c, false), action(d, false)}, {});
        EXPECT_EQ(orphans, (std::set<UUID>{b, c, d}));
    }
    AppSetStore store;
    store.store(setWith("one.app", items({a, b})));
    store.store(setWith("two.app", items({a})));
    // removeAction takes out every item that uses the action, in every set.
    store.removeAction(a);
    EXPECT_EQ(store.set("one.app")->items.size(), 1u);
    EXPECT_TRUE(store.set("two.app")->items.empty());
}

// resolve prefers the user's own set. Its only action is not in the empty list of known actions,
// so the preset comes back with no slots, while setActions still reports the id. Without a user
// set the built-in preset for the bundle id is used if there is one; otherwise there is no preset
// and auto-fill is on. Hidden presets are reported either way, and no bundle id gives the default
// value.
TEST(AppRowSource, SetPresetOrNothing) {
    auto exists = [](std::string_view) { return true; };
    const UUID missing = UUID::random();
    AppSetStore sets;
    sets.store(AppSet{"com.example", "Ex", {AppSetItem::forAction(missing)}, false});
    PinStore pins;
    pins.setPresetHidden({"View", "Show Reader"}, "com.apple.Safari", true);
    pins.setPresetHidden({"X", "Y"}, "com.plain", true);

    auto own = AppRowSource::resolve("com.example", sets, pins, {}, exists);
    EXPECT_TRUE(own.hasUserSet);
    EXPECT_FALSE(own.autoFill);
    EXPECT_TRUE(own.preset->slots.empty());
    EXPECT_EQ(own.setActions, std::set<UUID>{missing});

    auto builtIn = AppRowSource::resolve("com.apple.Safari", sets, pins, {}, exists);
    EXPECT_EQ(builtIn.preset, MenuPreset::safari());
    EXPECT_EQ(builtIn.hiddenPresets.size(), 1u);

    auto plain = AppRowSource::resolve("com.plain", sets, pins, {}, exists);
    EXPECT_FALSE(plain.preset);
    EXPECT_EQ(plain.hiddenPresets.size(), 1u);
    EXPECT_TRUE(plain.autoFill);
    EXPECT_EQ(AppRowSource::resolve(std::nullopt, sets, pins, {}, exists), AppRowSource{});
}

// A Safari set seeded by the first earlier preset, with fresh ids, as an untouched user had it.
AppSet earlierSafari() {
    // Element 0 of earlierSlots is the preset recorded for this bundle id before the current one.
    const auto& slots = PresetHistory::earlierSlots("com.apple.Safari").at(0);
    AppSet set =
        AppSet::seeded("com.apple.Safari", "My Safari", MenuPreset{"com.apple.Safari", slots});
    // The seeded ids are replaced with random ones, so the migration below recognises an untouched
    // set by its content rather than by its ids.
    for (auto& item : set.items) {
        item.id = UUID::random();
    }
    set.autoFill = false;
    return set;
}

// An untouched earlier seed is refreshed to the current preset's items while its name and
// auto-fill stay as they were. A relabelled item, a set that is already current and a set for an
// app with no preset all give nothing.
TEST(AppSetMigration, RefreshesUntouchedSetsOnly) {
    auto refreshed = AppSetMigration::refreshed(earlierSafari());
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->appName, "My Safari");
    EXPECT_FALSE(refreshed->autoFill);
    EXPECT_EQ(refreshed->items,
              AppSet::seeded("com.apple.Safari", "x", MenuPreset::safari()).items);

    AppSet edited = earlierSafari();
    edited.items[2].label = "Mine";
    EXPECT_FALSE(AppSetMigration::refreshed(edited));
    EXPECT_FALSE(AppSetMigration::refreshed(*refreshed)) << "already current";
    EXPECT_FALSE(AppSetMigration::refreshed(setWith("com.plain", {AppSetItem::menu({"A", "B"})})));
}

// A hot key bound to a menu path that the new preset lacks gives nothing, which holds the
// migration back. Keys for every app, and keys whose path survives, come back as the same store.
TEST(AppSetMigration, HotKeysFollowOrHoldTheSetBack) {
    const AppSet old = earlierSafari();
    const AppSet now = *AppSetMigration::refreshed(old);
    const HotKey key{1, HotKey::command | HotKey::option, "S"};
    const HotKey other{2, HotKey::command | HotKey::option, "D"};

    // "Show Web Inspector" is gone from the current preset: the hot key has nowhere to go.
    ButtonHotKeyStore stranded(
        {{ButtonTarget::menu("com.apple.Safari", {"Develop", "Show Web Inspector"}), key}});
    EXPECT_FALSE(AppSetMigration::hotKeys(stranded, old, now));

    // A key for every app is never moved; an untouched key stays the same store.
    ButtonHotKeyStore everyApp(
        {{ButtonTarget::menu(std::nullopt, {"View", "Show Sidebar"}), key},
         {ButtonTarget::menu("com.apple.Safari", {"Window", "Pin Tab"}), other}});
    EXPECT_EQ(AppSetMigration::hotKeys(everyApp, old, now), everyApp);

    // With the old set and the stranded key saved, run keeps the old set, yet still writes
    // revision 5 to revisionKey.
    MemoryDefaults defaults;
    AppSetStore stored;
    stored.store(old);
    stored.save(defaults);
    stranded.save(defaults);
    auto store = AppSetMigration::run(defaults);
    EXPECT_EQ(store.set("com.apple.Safari"), old) << "held back by its hot key";
    EXPECT_EQ(defaults.integer(AppSetMigration::revisionKey), 5);

    // With the revision and the hot keys removed, run refreshes the set and saves it, so a fresh
    // load sees the current items.
    defaults.remove(AppSetMigration::revisionKey);
    defaults.remove(ButtonHotKeyStore::key);
    store = AppSetMigration::run(defaults);
    EXPECT_EQ(store.set("com.apple.Safari")->items, now.items);
    EXPECT_EQ(AppSetStore::load(defaults).set("com.apple.Safari")->items, now.items);

    // On empty defaults run writes only the revision key and no set record.
    MemoryDefaults fresh;
    AppSetMigration::run(fresh);
    EXPECT_EQ(fresh.keys(), std::vector<std::string>{AppSetMigration::revisionKey});
}

}  // namespace
}  // namespace vz
