/*
 * Tests the edits StripModel makes to its stores: custom actions, app sets, pins, button hot keys
 * and usage. makeEdits builds the model with a persistence queue whose delay is long enough that
 * nothing is written until flushSaves. flushSaves counts the writes that the flush runs and finds
 * which defaults keys changed. The tests cover write scheduling, replacing commands in place, pin
 * and set limits, cancelling runs when commands are removed, importing sets with their hot keys,
 * applying suggestions, the block on arranging while a live control is expanded, and recording
 * picks.
 */
#include "core/commands/ActionApproval.hpp"
#include "core/configuration/AppSetMigration.hpp"
#include "core/configuration/CustomActionStore.hpp"
#include "core/configuration/PresetHistory.hpp"
#include "core/editing/StripArrangeEdit.hpp"
#include "core/live/LiveModel.hpp"
#include "platform/sim/SimAudioHardware.hpp"
#include "platform/sim/SimMediaScripting.hpp"
#include "tests/core/strip/StripRunsFixture.hpp"

namespace vz::test {
namespace {

// No set is stored for this app, so additions for it go to pins.
const std::string viewerID = "com.example.viewer";
using Path = std::vector<std::string>;
using KeySet = std::set<std::string>;

const KeySet actionsKey = {CustomActionStore::key};
const KeySet setsKey = {AppSetStore::key};
// The pin store writes all three keys together, so the tests treat them as one store.
const KeySet pinKeys = {PinStore::Key::appPins, PinStore::Key::globalPins,
                        PinStore::Key::hiddenPresets};

StripButton menuButton(Path path, bool preset = false) {
    StripButton button;
    button.title = path.back();
    button.path = path;
    // Marks a preset button by giving its slot the button's own path.
    if (preset) {
        button.presetSlot = path;
    }
    return button;
}

AppSet setOf(const std::string& bundleID, const std::vector<Path>& paths) {
    AppSet set{bundleID, bundleID, {}, true};
    for (const auto& path : paths) {
        set.items.push_back(AppSetItem::menu(path));
    }
    return set;
}

struct StripEditsTest : StripRunsTest {
    // What one flush of the persistence queue wrote: how many scheduled writes ran, and the
    // defaults keys they wrote. Writes made at once (approvals, button hot keys) are not counted.
    struct Saved {
        int writes = 0;
        KeySet keys;
        bool operator==(const Saved&) const = default;
    };

    StripModel& makeEdits(std::unique_ptr<LiveModel> live = nullptr) {
        auto deps = runsDependencies();
        // Nothing is written before the test flushes.
        deps.persistence = std::make_unique<PersistenceQueue>("test.persist", 3600);
        deps.live = std::move(live);
        StripModel& m = make(std::move(deps));
        m.onPressed = [this](bool opens) { pressed.push_back(opens); };
        return m;
    }
    // Compares each key's write count before and after the flush, so keys that changed outside the
    // flush are not counted.
    Saved flushSaves() {
        const auto before = defaults.writes();
        const int written = model->persistence().writeCount();
        model->persistence().flush();
        Saved saved{model->persistence().writeCount() - written, {}};
        for (const auto& [key, count] : defaults.writes()) {
            auto old = before.find(key);
            if (old == before.end() || old->second != count) {
                saved.keys.insert(key);
            }
        }
        return saved;
    }
};

TEST_F(StripEditsTest, EveryEditSchedulesOneWritePerStoreItChanges) {
    StripModel& m = makeEdits();
    const CustomAction docs = customCommand("Docs");
    const CustomAction mail = customCommand("Mail");
    m.saveActions({docs});
    AppSetStore sets;
    sets.store(setOf(editorID, {{"View", "Show Ruler"}}));
    m.saveAppSets(sets);
    showWith(editorItems());
    // This flush sets the baseline, so each case below sees only its own edit.
    flushSaves();

    struct Case {
        std::string name;
        std::function<void()> edit;
        KeySet keys;
    };
    // Some cases write nothing: pinning an existing pin, removing the preset of a non-preset
    // button, and replacing stores with equal stores. A movePin that moves nothing still writes.
    // removeAction touches both actions and sets.
    const std::vector<Case> cases = {
        {"saveAction", [&] { m.saveAction(mail); }, actionsKey},
        {"setActionPinned", [&] { m.setActionPinned(mail.id, false); }, actionsKey},
        {"removeActionFromStrip without a set item", [&] { m.removeActionFromStrip(docs.id); },
         actionsKey},
        {"add to the set",
         [&] {
             m.add({"Insert", "Insert Table"}, editorID);
         },
         setsKey},
        {"add without a set",
         [&] {
             m.add({"Insert", "Insert Chart"}, viewerID);
         },
         pinKeys},
        {"addPin",
         [&] {
             m.addPin({"View", "Zoom"}, PinScope::global, std::nullopt);
         },
         pinKeys},
        {"addPin already pinned",
         [&] {
             m.addPin({"View", "Zoom"}, PinScope::global, std::nullopt);
         },
         {}},
        {"unpin",
         [&] {
             m.unpin(menuButton({"View", "Zoom"}));
         },
         pinKeys},
        {"movePin that moves nothing", [&] { m.movePin(viewerID, 0, 1); }, pinKeys},
        {"removePreset from the set",
         [&] {
             m.removePreset(menuButton({"View", "Show Ruler"}, true));
         },
         setsKey},
        {"removePreset of a button that is no preset",
         [&] {
             m.removePreset(menuButton({"View", "Show Ruler"}));
         },
         {}},
        {"removeAction",
         [&] { m.removeAction(mail.id); },
         {CustomActionStore::key, AppSetStore::key}},
        {"replaceStores with the same stores", [&] { m.replaceStores(m.rowSources()); }, {}},
        {"replaceStores with other pins",
         [&] {
             ArrangeStores stores = m.rowSources();
             stores.pins.setPinned({"Edit", "Find"}, PinScope::global, std::nullopt, true);
             m.replaceStores(stores);
         },
         pinKeys},
    };
    for (const auto& c : cases) {
        c.edit();
        // The expected number of writes is one per store touched, with the pin store counted once
        // through its appPins key.
        const int stores = (c.keys.contains(CustomActionStore::key) ? 1 : 0) +
                           (c.keys.contains(AppSetStore::key) ? 1 : 0) +
                           (c.keys.contains(PinStore::Key::appPins) ? 1 : 0);
        EXPECT_EQ(flushSaves(), (Saved{stores, c.keys})) << c.name;
    }
    // After every edit, the stored defaults must match the model's stores.
    EXPECT_EQ(CustomActionStore::load(defaults), m.actions().get());
    EXPECT_EQ(AppSetStore::load(defaults), m.appSets().get());
    EXPECT_EQ(PinStore::load(defaults), m.pins().get());
}

TEST_F(StripEditsTest, CommandsAreReplacedInPlaceOrAppended) {
    StripModel& m = makeEdits();
    const CustomAction docs = customCommand("Docs");
    const CustomAction mail = customCommand("Mail");
    m.saveActions({docs, mail});
    CustomAction renamed = docs;
    renamed.name = "Manual";
    // The same id replaces the action in place; a new id is appended at the end.
    m.saveAction(renamed);
    const CustomAction help = customCommand("Help");
    m.saveAction(help);
    EXPECT_EQ(m.actions().get(), (std::vector<CustomAction>{renamed, mail, help}));
    // An unknown id changes nothing.
    m.setActionPinned(UUID::nameBased("nobody"), false);
    EXPECT_EQ(m.actions()->size(), 3u);
}

TEST_F(StripEditsTest, QuickPinEditsEndInOneWriteOfTheNewestPins) {
    StripModel& m = makeEdits();
    m.addPin({"View", "Zoom"}, PinScope::app, editorID);
    m.addPin({"View", "Zoom"}, PinScope::global, std::nullopt);
    // Two pin edits before a flush become one write of the newest pins.
    EXPECT_EQ(flushSaves().writes, 1);
    EXPECT_EQ(PinStore::load(defaults), m.pins().get());

    // Unpinning takes the button off for the app and for every app.
    m.unpin(menuButton({"View", "Zoom"}));
    EXPECT_FALSE(m.pins()->isPinned({"View", "Zoom"}, PinScope::app, editorID));
    EXPECT_FALSE(m.pins()->isPinned({"View", "Zoom"}, PinScope::global, editorID));

    // Hiding a preset slot of an app without a set, and showing it again.
    m.removePreset(menuButton({"View", "Show Ruler"}, true));
    EXPECT_EQ(m.pins()->hiddenPresetsFor(editorID), (PinStore::PathList{{"View", "Show Ruler"}}));
    m.showPreset({"View", "Show Ruler"}, editorID);
    EXPECT_TRUE(m.pins()->hiddenPresetsFor(editorID).empty());
    EXPECT_EQ(flushSaves().writes, 1);
}

TEST_F(StripEditsTest, AddingFillsTheSetTo24AndOtherwisePinsForTheAppUpTo6) {
    StripModel& m = makeEdits();
    std::vector<Path> paths;
    // 23 items, so one more fills the set to 24.
    for (int i = 0; i < 23; ++i) {
        paths.push_back({"Menu", "Command " + std::to_string(i)});
    }
    AppSetStore sets;
    sets.store(setOf(editorID, paths));
    m.saveAppSets(sets);
    using Outcome = CheatSheet::AddOutcome;
    EXPECT_EQ(m.add({"Menu", "Command 23"}, editorID), Outcome::addedToStrip());
    EXPECT_EQ(m.appSets()->set(editorID)->items.size(), 24u);
    // A 25th item is refused as full at 24, and a path already in the set is reported as such;
    // neither changes the size.
    EXPECT_EQ(m.add({"Menu", "Command 24"}, editorID), Outcome::full(24));
    EXPECT_EQ(m.add({"Menu", "Command 3"}, editorID), Outcome::already());
    EXPECT_EQ(m.appSets()->set(editorID)->items.size(), 24u);

    // An app without a set pins the path for that app, and no app at all gives noApp.
    EXPECT_EQ(m.add({"Edit", "Find"}, viewerID), Outcome::appPinned({PinOutcome::pinned}));
    EXPECT_EQ(m.add({"Edit", "Find"}, std::nullopt), Outcome::appPinned({PinOutcome::noApp}));
    // Five global pins plus the viewer's Find make six, so the next add is refused as full at six
    // and the pins stay unchanged.
    for (int i = 0; i < 5; ++i) {
        m.addPin({"Global", "Pin " + std::to_string(i)}, PinScope::global, std::nullopt);
    }
    const PinStore six = m.pins().get();
    EXPECT_EQ(m.add({"Edit", "Replace"}, viewerID), Outcome::appPinned(PinOutcome::makeFull(6)));
    EXPECT_EQ(m.pins().get(), six);
}

TEST_F(StripEditsTest, ReplacingStoresCancelsOnlyTheRunsOfRemovedCommands) {
    StripModel& m = makeEdits();
    showWith(editorItems());
    alerts->autoAnswer = Alert::secondButton;
    const CustomAction first = scriptCommand("First", "sleep 30");
    const CustomAction second = scriptCommand("Second", "sleep 30");
    m.saveActions({first, second});
    m.press(shown("First"));
    m.press(shown("Second"));
    // Waits until both script runs are live before replacing the stores.
    settle([&] { return runner->runningCount() == 2; });
    flushSaves();

    ArrangeStores stores = m.rowSources();
    stores.actions = {second};
    // Only `first` leaves the list, so only its run is cancelled and `second` keeps running.
    m.replaceStores(stores);
    settle([&] { return !m.isCustomRunning(first.id); });
    EXPECT_EQ(runner->runningCount(), 1);
    EXPECT_TRUE(m.isCustomRunning(second.id));
    EXPECT_EQ(flushSaves(), (Saved{1, actionsKey}));
    // Its approval entry is pruned along with the list.
    EXPECT_FALSE(defaults.inner.dictionary(ActionApproval::key)->contains(first.id.uuidString()))
        << "approvals are pruned with the list";
}

TEST_F(StripEditsTest, AnImportedSetDropsTheCommandsOnlyTheReplacedSetUsed) {
    StripModel& m = makeEdits();
    alerts->autoAnswer = Alert::secondButton;
    // Both `orphan` and `keyed` are unpinned, and only `keyed` gets a hot key below; `own` stays
    // pinned.
    CustomAction orphan = scriptCommand("Orphan", "sleep 30");
    orphan.pinned = false;
    CustomAction keyed = customCommand("Keyed", editorID);
    keyed.pinned = false;
    const CustomAction own = customCommand("Own", editorID);
    m.saveActions({orphan, keyed, own});
    AppSet current = setOf(editorID, {{"View", "Show Ruler"}});
    for (const auto& id : {orphan.id, keyed.id, own.id}) {
        current.items.push_back(AppSetItem(UUID::random(), {}, id, std::nullopt, std::nullopt));
    }
    AppSetStore sets;
    sets.store(current);
    m.saveAppSets(sets);
    ASSERT_EQ(m.setButtonHotKey(HotKey{15, HotKey::command | HotKey::option, "R"},
                                ButtonTarget::action(keyed.id)),
              std::nullopt);
    showWith(editorItems());
    m.press(shown("Orphan"));
    settle([&] { return runner->runningCount() == 1; });
    flushSaves();

    const CustomAction brought = customCommand("Brought", editorID);
    AppSet file = setOf(editorID, {{"Format", "Align Left"}});
    file.items.push_back(AppSetItem(UUID::random(), {}, brought.id, std::nullopt, std::nullopt));
    // The imported set uses only `brought`. `orphan` is dropped and its run cancelled, while
    // `keyed` and `own` remain, followed by the imported command. Both the actions store and the
    // sets store are written.
    m.replaceAppSet({file, {brought}, {}});
    settle([&] { return !m.isCustomRunning(orphan.id); });
    EXPECT_EQ(runner->runningCount(), 0) << "the orphan's run is cancelled";
    EXPECT_EQ(m.actions().get(), (std::vector<CustomAction>{keyed, own, brought}));
    EXPECT_EQ(m.appSets()->set(editorID)->actionIDs(), std::set<UUID>{brought.id});
    EXPECT_EQ(flushSaves(), (Saved{2, {CustomActionStore::key, AppSetStore::key}}));
}

// A Safari set as the first earlier preset seeded it.
AppSet earlierSafari() {
    // The first earlier slot list for this bundle, with autoFill off as the imported set has it.
    const auto& slots = PresetHistory::earlierSlots("com.apple.Safari").at(0);
    AppSet set =
        AppSet::seeded("com.apple.Safari", "Safari", MenuPreset{"com.apple.Safari", slots});
    set.autoFill = false;
    return set;
}

TEST_F(StripEditsTest, AnImportedEarlierPresetSetFollowsTheCurrentPresetWithItsHotKeys) {
    const AppSet earlier = earlierSafari();
    const auto current = AppSetMigration::refreshed(earlier);
    ASSERT_TRUE(current);
    const HotKey key{15, HotKey::command | HotKey::option, "R"};
    // A button of the earlier preset whose key moves to another path in the current one.
    std::optional<ButtonHotKey> moving;
    // Looks for a button whose hot key the migration moves to another target. The assert below
    // requires that one exists.
    for (const auto& item : earlier.items) {
        const ButtonHotKey entry{ButtonTarget::menu("com.apple.Safari", item.paths.front()), key};
        auto moved = AppSetMigration::hotKeys(ButtonHotKeyStore({entry}), earlier, *current);
        if (moved && moved->entries().front() != entry) {
            moving = entry;
            break;
        }
    }
    ASSERT_TRUE(moving) << "the Safari preset renamed one of its commands";

    StripModel& m = makeEdits();
    // The user's set: the earlier seeding plus a command only this set uses.
    CustomAction tidy = customCommand("Tidy", "com.apple.Safari");
    tidy.pinned = false;
    m.saveActions({tidy});
    AppSet own = earlier;
    own.items.push_back(AppSetItem(UUID::random(), {}, tidy.id, std::nullopt, std::nullopt));
    AppSetStore sets;
    sets.store(own);
    m.saveAppSets(sets);
    ASSERT_EQ(m.setButtonHotKey(moving->hotKey, moving->target), std::nullopt);

    // Importing the earlier set gives the refreshed items. The hot key follows its button to the
    // new target and is saved.
    m.replaceAppSet({earlier, {}, {}});
    EXPECT_EQ(m.appSets()->set("com.apple.Safari")->items, current->items);
    EXPECT_TRUE(m.actions()->empty()) << "the command only the replaced set used is gone";
    ASSERT_EQ(m.buttonHotKeys()->entries().size(), 1u) << "the key followed its button";
    EXPECT_NE(m.buttonHotKeys()->entries().front().target, moving->target);
    EXPECT_EQ(ButtonHotKeyStore::load(defaults), m.buttonHotKeys().get());
}

TEST_F(StripEditsTest, AnAcceptedSuggestionSwapsTheLeastUsedButtonOrMakesTheStripASet) {
    StripModel& m = makeEdits();
    AppSet own = setOf(editorID, {{"View", "Show Ruler"}, {"Format", "Align Left"}});
    own.autoFill = false;
    AppSetStore sets;
    sets.store(own);
    m.saveAppSets(sets);
    showWith(editorItems());
    const ArrangeStores before = m.rowSources();
    const auto slots = m.arrangementSlots();
    ASSERT_LE(slots.size(), 6u);
    auto ruler = std::find_if(slots.begin(), slots.end(),
                              [](const ArrangeSlot& s) { return s.name == "Show Ruler"; });
    ASSERT_NE(ruler, slots.end());

    // The swap names position 0, the button's title and its shown id, and it applies only when all
    // of them still match.
    Suggestion swap{UsageItemKey(editorID, {"Tools", "Word Count"}), "Editor", 3,
                    SuggestSwap{0, "Show Ruler", ruler->buttonID}, std::nullopt};
    Suggestion gone = swap;
    gone.swap->buttonID = "nothing";
    // A failed suggestion must leave the stores untouched, as the comparison with `before` checks.
    EXPECT_FALSE(m.applySuggestion(gone)) << "the button to swap is not shown";
    Suggestion elsewhere = swap;
    elsewhere.key.bundleID = viewerID;
    EXPECT_FALSE(m.applySuggestion(elsewhere)) << "not the app in front";
    EXPECT_EQ(m.rowSources(), before);

    const auto undo = m.applySuggestion(swap);
    ASSERT_TRUE(undo);
    // The returned undo holds the stores before and after the edit, along with the suggestion's
    // key.
    EXPECT_EQ(undo->text, "Swapped “Show Ruler” for “Word Count”");
    EXPECT_EQ(undo->before, before);
    EXPECT_EQ(undo->after, m.rowSources());
    EXPECT_EQ(undo->suggestion, swap.key);
    const auto items = m.appSets()->set(editorID)->items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].paths.front(), (Path{"Tools", "Word Count"}));

    // An automatic strip first becomes a set of its own.
    bringToFront(viewerPid);
    answerOpenScan(editorItems());
    const auto added = m.applySuggestion(
        Suggestion{UsageItemKey(viewerID, {"Tools", "Word Count"}), "Viewer", 3, {}, {}});
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text,
              std::string("Added “Word Count” · ") + StripArrangeEdit::materializedNotice);
    EXPECT_TRUE(m.appSets()->set(viewerID));
}

TEST_F(StripEditsTest, NoArrangementWhileALiveControlIsExpanded) {
    StripModel& m = makeEdits(std::make_unique<LiveModel>(
        LiveModel::Dependencies{.loop = loop,
                                .clock = loop,
                                .scripting = SimMediaScripting::demo([] { return 0.0; }),
                                .volumeControl = VolumeControl(SimAudioHardware::demo())}));
    showWith(editorItems());
    EXPECT_FALSE(m.buttons()->empty());
    EXPECT_FALSE(m.arrangementSlots().empty());
    LiveModel& live = *m.live();
    // Drains the live service and audio queues until the loop has nothing left, so the live
    // controls are settled before one is expanded.
    do {
        live.service().queue().sync([] {});
        live.audioQueue().sync([] {});
    } while (loop.runPending() > 0);
    live.expand(LiveControlKind::volume);
    ASSERT_TRUE(live.session()->expanded);
    // While a live control is expanded, no slots are offered for arranging.
    EXPECT_TRUE(m.arrangementSlots().empty());
}

TEST_F(StripEditsTest, APickIsRecordedOnlyForAnAppWhoseCommandsWereRead) {
    StripModel& m = makeEdits();
    const Path ruler = {"View", "Show Ruler"};
    // The viewer's commands have not been read yet, so this pick is not logged.
    m.recordPicked(ruler, viewerID);
    EXPECT_TRUE(usage->log.isEmpty());
    std::optional<MenuPickLoad> load;
    m.readPickEntries(viewerID, [&](MenuPickLoad l) { load = std::move(l); });
    reader->answerLast(editorItems());
    ASSERT_TRUE(load);
    // After readPickEntries is answered, the same pick is logged, and clearUsageData empties the
    // log.
    m.recordPicked(ruler, viewerID);
    EXPECT_FALSE(usage->log.isEmpty());
    m.clearUsageData();
    EXPECT_TRUE(usage->log.isEmpty());
}

}  // namespace
}  // namespace vz::test
