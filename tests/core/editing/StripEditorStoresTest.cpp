/*
 * Runs StripEditorModel against in-memory app sets, pins and custom actions, the stores the strip
 * is built from. A model is read with load, edited, written back with apply, compared with agrees
 * and re-read with sync, while problem, unfinished and shownSet judge what apply would write.
 * Reading seeds an app from its menu preset until it has a stored set, and the everywhere scope
 * reads pinned global commands and then global pins. Apply writes only complete places and
 * commands, keeps the stored form of unfinished ones, and drops commands made here once their
 * place goes.
 */
#include <gtest/gtest.h>

#include "core/configuration/ButtonFace.hpp"
#include "core/editing/StripEditorModel.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"

namespace vz {
namespace {

using Content = EditorItem::Content;
using Path = EditorItem::Path;

const std::string scopeAppID = "com.example.app";
const EditorScope appScope = EditorScope::app(scopeAppID, "Example");
const EditorScope everywhere = EditorScope::everywhere();

// Builds a url command whose payload comes from its name. A bundleID scopes it to an app, and none
// makes it global.
CustomAction urlCommand(const std::string& name, std::optional<std::string> bundleID = std::nullopt,
                        bool pinned = true) {
    return CustomAction(UUID::random(), name, std::nullopt, CustomActionKind::url,
                        "https://example.com/" + name, std::move(bundleID), pinned);
}

// The three stores the strip is built from, and what applying needs besides.
struct Stores {
    // Every store is held by value, so copying a Stores snapshots all of them for later
    // comparison.
    AppSetStore sets;
    PinStore pins;
    std::vector<CustomAction> actions;
    SimProcessEnvironment process;
    // Keys a custom command may not send; the default hot key is reserved here.
    std::vector<HotKey> reserved = {HotKey::defaultHotKey()};

    // Each helper hands the model the same stores, reserved keys and process environment.
    StripEditorModel load(const EditorScope& scope) const {
        return StripEditorModel::load(scope, sets, pins, actions);
    }
    void apply(const StripEditorModel& model) {
        model.apply(sets, pins, actions, reserved, process);
    }
    bool agrees(const StripEditorModel& model) const {
        return model.agrees(sets, pins, actions, reserved, process);
    }
    bool sync(StripEditorModel& model) const {
        return model.sync(sets, pins, actions, reserved, process);
    }
    std::optional<std::string> problem(const StripEditorModel& model,
                                       const EditorItem& item) const {
        return model.problem(item, reserved, process);
    }
    void storeSet(std::vector<AppSetItem> items, bool autoFill = true) {
        sets.store(AppSet{scopeAppID, "Example", std::move(items), autoFill});
    }
    // Meant only for use after a set for the app has been stored.
    const AppSet& set() const { return sets.sets().at(scopeAppID); }
};

AppSetItem viewMenuItem(const std::string& title, std::optional<std::string> label = std::nullopt) {
    return AppSetItem(UUID::random(), {{"View", title}}, std::nullopt, std::move(label),
                      std::nullopt);
}

std::vector<std::string> actionNames(const std::vector<CustomAction>& actions) {
    std::vector<std::string> out;
    for (const auto& action : actions) {
        // A trailing asterisk marks a pinned command, so one comparison checks both order and pin
        // state.
        out.push_back(action.name + (action.pinned ? "*" : ""));
    }
    return out;
}

// ---- Reading ---------------------------------------------------------------------------------

TEST(StripEditorStores, ReadingAnAppSeedsItFromItsPresetUntilItHasASet) {
    // An app with no preset and no stored set reads as empty and uncustomized, with autoFill on
    // and nothing to undo.
    Stores stores;
    const auto bare = stores.load(appScope);
    EXPECT_TRUE(bare.items().empty());
    EXPECT_FALSE(bare.state().customized);
    EXPECT_TRUE(bare.state().autoFill);
    EXPECT_FALSE(bare.canUndo());

    // A preset app reads as its seeded set, and the ids match a separate seeded call, so equal
    // input seeds equal ids.
    const auto safari = stores.load(EditorScope::app("com.apple.Safari", "Safari"));
    const auto seeded =
        AppSet::seeded("com.apple.Safari", "Safari", MenuPreset::preset("com.apple.Safari"));
    ASSERT_EQ(safari.items().size(), seeded.items.size());
    EXPECT_EQ(safari.items()[0].id, seeded.items[0].id);
    EXPECT_EQ(safari.items()[0].menuPaths(), seeded.items[0].paths);
    EXPECT_EQ(safari.items()[0].label, seeded.items[0].label);
    EXPECT_FALSE(safari.state().customized);

    const auto known = urlCommand("Known", scopeAppID);
    const UUID gone = UUID::random();
    stores.actions = {known};
    // A stored set makes the model customized and supplies its autoFill. A place for a deleted
    // command is kept, but only the known command enters the state's actions.
    stores.storeSet(
        {viewMenuItem("Zoom", "Big"), AppSetItem::forAction(known.id), AppSetItem::forAction(gone)},
        false);
    const auto model = stores.load(appScope);
    ASSERT_EQ(model.items().size(), 3u);
    EXPECT_TRUE(model.state().customized);
    EXPECT_FALSE(model.state().autoFill);
    EXPECT_EQ(model.items()[0].label, "Big");
    EXPECT_EQ(model.items()[1].actionID(), known.id);
    EXPECT_EQ(model.items()[2].actionID(), gone);
    EXPECT_EQ(model.state().actions.size(), 1u);
    // The deleted command's place stays on the strip with a problem and a disabled preview titled
    // Deleted command.
    EXPECT_EQ(stores.problem(model, model.items()[2]),
              "This custom command was deleted; it is skipped.");
    const auto preview = model.button(model.items()[2], [](std::string_view) { return true; });
    EXPECT_EQ(preview.title, "Deleted command");
    EXPECT_FALSE(preview.enabled);
}

TEST(StripEditorStores, ReadingEveryAppsStripTakesPinnedGlobalCommandsThenGlobalPins) {
    Stores stores;
    const auto scoped = urlCommand("Scoped", scopeAppID, true);
    const auto unpinned = urlCommand("Unpinned", std::nullopt, false);
    const auto g1 = urlCommand("G1");
    const auto g2 = urlCommand("G2");
    stores.actions = {scoped, g1, unpinned, g2};
    stores.pins.globalPins = {{}, {"View", "Zoom"}};
    stores.pins.appPins[scopeAppID] = {{"View", "Other"}};
    // Only global pinned commands enter, in store order G1 then G2, each place taking its
    // command's id. Global pins follow, skipping the empty path. App pins and scoped or unpinned
    // commands are left out.
    const auto model = stores.load(everywhere);
    ASSERT_EQ(model.items().size(), 3u);
    EXPECT_EQ(model.items()[0].id, g1.id);
    EXPECT_EQ(model.items()[0].actionID(), g1.id);
    EXPECT_EQ(model.items()[1].id, g2.id);
    EXPECT_EQ(model.items()[2].content, Content::pin({"View", "Zoom"}));
    EXPECT_EQ(model.state().actions.size(), 2u);
    // The everywhere scope reads as customized even though nothing was stored for it.
    EXPECT_TRUE(model.state().customized);
    EXPECT_TRUE(model.state().autoFill);
}

// ---- Problems, hot keys, preview ---------------------------------------------------------------

TEST(StripEditorStores, ProblemsInTheirOrder) {
    Stores stores;
    // This keystroke equals the reserved default hot key, so a command that sends it has a
    // problem.
    const Keystroke ownKey(49, HotKey::control | HotKey::option, "Space");
    auto keys = CustomAction(UUID::random(), "Keys", std::nullopt, CustomActionKind::keystroke,
                             ownKey.payload(), std::nullopt);
    auto unnamed = urlCommand(" ");
    auto pathScoped = urlCommand("Path", "/Applications/Example.app");
    auto bundleScoped = urlCommand("Bundle", scopeAppID);
    auto wrongScope = urlCommand("Wrong", "not a bundle");
    std::map<UUID, CustomAction> actions;
    for (const auto& a : {keys, unnamed, pathScoped, bundleScoped, wrongScope}) {
        actions.insert_or_assign(a.id, a);
    }
    const StripEditorModel model(everywhere, {}, actions, true, true);
    auto placeFor = [](const CustomAction& a) {
        return EditorItem(UUID::random(), Content::action(a.id));
    };
    struct Case {
        EditorItem item;
        std::optional<std::string> problem;
    };
    // A menu place with any empty path needs a command chosen, even next to a complete path. A
    // blank name counts as none. Both a path and free text fail as an app scope, while a
    // bundle-style id passes.
    const Case cases[] = {
        {EditorItem(UUID::random(), Content::menu({{"File", "Export"}, {}})),
         "Choose a menu command."},
        {EditorItem(UUID::random(), Content::menu({})), "Choose a menu command."},
        {EditorItem(UUID::random(), Content::menu({{"File", "Export"}})), std::nullopt},
        {EditorItem(UUID::random(), Content::pin({})), "Choose a menu command."},
        {EditorItem(UUID::random(), Content::action(UUID::random())),
         "This custom command was deleted; it is skipped."},
        {placeFor(unnamed), "Give the custom command a name."},
        {placeFor(keys),
         "⌃⌥Space is a Vuviduzo shortcut. A custom command cannot send it; record other keys."},
        {placeFor(pathScoped), "Type the app’s desktop entry id, or choose Every app."},
        {placeFor(wrongScope), "Type the app’s desktop entry id, or choose Every app."},
        {placeFor(bundleScoped), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stores.problem(model, c.item), c.problem) << model.name(c.item);
    }
    // With no reserved keys, the same keystroke has no problem.
    EXPECT_EQ(model.problem(placeFor(keys), {}, stores.process), std::nullopt);
}

TEST(StripEditorStores, NoteHotKeysKeepsTheKeysOfThisStripsPlaces) {
    const HotKey key{1, HotKey::command, "S"};
    const auto showSidebar =
        ButtonHotKey{ButtonTarget::menu(scopeAppID, {"View", "Show Sidebar"}), key};
    const auto otherApp =
        ButtonHotKey{ButtonTarget::menu("com.other", {"View", "Show Sidebar"}), key};
    const auto global = ButtonHotKey{ButtonTarget::menu(std::nullopt, {"View", "Zoom"}), key};
    const auto pinnedWithApp = ButtonHotKey{ButtonTarget::menu(scopeAppID, {"View", "Zoom"}), key};
    const auto unknown = ButtonHotKey{ButtonTarget::action(UUID::random()), key};

    StripEditorModel app(appScope,
                         {EditorItem(UUID::random(), Content::menu({{"View", "Hide Sidebar"}})),
                          EditorItem(UUID::random(), Content::menu({}))},
                         {}, true, false);
    // Only showSidebar is kept, since it matches the Hide Sidebar place as a toggled title in this
    // app. The other app, the global target, the unknown action and the empty place match nothing.
    app.noteHotKeys({unknown, otherApp, showSidebar, global});
    EXPECT_EQ(app.state().hotKeys, std::vector<ButtonHotKey>{showSidebar});
    // Noting hot keys is not an edit: it adds no undo step and customized stays false.
    EXPECT_FALSE(app.canUndo());
    EXPECT_FALSE(app.state().customized);

    StripEditorModel all(everywhere, {EditorItem(UUID::random(), Content::pin({"View", "Zoom"}))},
                         {}, true, true);
    // In the everywhere scope only the global target matches the global pin; the same path scoped
    // to an app does not.
    all.noteHotKeys({pinnedWithApp, global});
    EXPECT_EQ(all.state().hotKeys, std::vector<ButtonHotKey>{global});

    // The hot keys are part of the undoable state: undoing a removal brings them back.
    all.remove(0);
    all.noteHotKeys({pinnedWithApp, global});
    EXPECT_TRUE(all.state().hotKeys.empty());
    all.undo();
    EXPECT_EQ(all.state().hotKeys, std::vector<ButtonHotKey>{global});
}

TEST(StripEditorStores, PreviewButtons) {
    auto named = urlCommand("Open the documentation");
    named.symbol = "no.such.symbol";
    const auto knownOnly = [](std::string_view name) { return name != "no.such.symbol"; };
    const auto nothing = [](std::string_view) { return false; };
    const UUID id = UUID::random();
    const StripEditorModel app(appScope, {}, {{named.id, named}}, true, true);
    const StripEditorModel all(everywhere, {}, {{named.id, named}}, true, true);
    // Editor places preview with a marker path built from the place id instead of their menu path.
    const std::vector<std::string> marker = {
        "\x1F"
        "editor",
        id.uuidString()};

    const EditorItem menu(id, Content::menu({{"File", "Open “Report.pdf”"}}), "A very long label",
                          "star");
    // The title stops before the quoted part, the menu is the path's first part, and presetSlot
    // keeps the full path. A symbol the checker rejects falls back to one derived from the title.
    const auto withStar = app.button(menu, knownOnly);
    EXPECT_EQ(withStar.title, "Open");
    EXPECT_EQ(withStar.menu, "File");
    EXPECT_EQ(withStar.path, marker);
    EXPECT_EQ(withStar.presetSlot, (Path{"File", "Open “Report.pdf”"}));
    EXPECT_EQ(withStar.symbol, "star");
    EXPECT_EQ(withStar.label, ButtonFace::label("A very long label", 12));
    EXPECT_EQ(app.button(menu, nothing).symbol, ButtonFace::symbol("Open"));

    const EditorItem empty(id, Content::menu({}));
    // An empty menu place previews as a chooser, with its own title and symbol and an empty
    // presetSlot.
    const auto chooser = app.button(empty, knownOnly);
    EXPECT_EQ(chooser.title, "Menu Command");
    EXPECT_EQ(chooser.symbol, "filemenu.and.selection");
    EXPECT_EQ(chooser.label, ButtonFace::label("Menu Command", 11));
    EXPECT_EQ(chooser.presetSlot, Path{});

    const EditorItem runs(id, Content::action(named.id));
    // An action place is titled by its command, and a rejected command symbol gives way to its
    // kind's symbol.
    const auto inApp = app.button(runs, knownOnly);
    EXPECT_EQ(inApp.title, "Open the documentation");
    EXPECT_EQ(inApp.custom, std::nullopt);
    EXPECT_EQ(inApp.path, marker);
    EXPECT_EQ(inApp.symbol, "link");  // the command's own symbol is unknown: its kind's
    EXPECT_EQ(inApp.label, named.button().label);
    EXPECT_EQ(inApp.presetSlot, Path{});
    EXPECT_EQ(inApp.pin, std::nullopt);
    // Under everywhere, the same place has no preset slot and a global pin scope.
    const auto inAll = all.button(runs, knownOnly);
    EXPECT_EQ(inAll.presetSlot, std::nullopt);
    EXPECT_EQ(inAll.pin, PinScope::global);

    const EditorItem pin(id, Content::pin({"Window", "Zoom"}));
    const auto pinned = all.button(pin, knownOnly);
    EXPECT_EQ(pinned.title, "Zoom");
    EXPECT_EQ(pinned.pin, PinScope::global);
    EXPECT_EQ(pinned.presetSlot, std::nullopt);
    EXPECT_EQ(pinned.label, ButtonFace::label("Zoom", 11));

    // pinButton keeps the real path and an app pin scope, unlike editor places.
    const auto appPin = StripEditorModel::pinButton({"File", "Open “Report.pdf”"});
    EXPECT_EQ(appPin.title, "Open");
    EXPECT_EQ(appPin.path, (Path{"File", "Open “Report.pdf”"}));
    EXPECT_EQ(appPin.pin, PinScope::app);
    EXPECT_EQ(appPin.presetSlot, std::nullopt);
}

// ---- Applying --------------------------------------------------------------------------------

TEST(StripEditorStores, AnAppStaysOnItsPresetUntilTheStripIsKept) {
    Stores stores;
    const EditorScope safari = EditorScope::app("com.apple.Safari", "Safari");
    // Applying an unchanged model read from the preset writes no set, and the stores still agree
    // with it.
    auto model = stores.load(safari);
    const Stores before = stores;
    stores.apply(model);
    EXPECT_EQ(stores.sets, before.sets);
    EXPECT_TRUE(stores.agrees(model));

    // After keep, the stores disagree until apply stores the seeded items as the app's set.
    model.keep();
    EXPECT_FALSE(stores.agrees(model));
    stores.apply(model);
    const auto stored = stores.sets.set("com.apple.Safari");
    ASSERT_TRUE(stored);
    EXPECT_EQ(
        stored->items,
        AppSet::seeded("com.apple.Safari", "Safari", MenuPreset::preset("com.apple.Safari")).items);
    EXPECT_TRUE(stores.agrees(model));
}

TEST(StripEditorStores, AnUndoBackToThePresetTakesTheAppBackToItAndARedoKeepsItAgain) {
    Stores stores;
    const EditorScope safari = EditorScope::app("com.apple.Safari", "Safari");
    auto model = stores.load(safari);
    model.insert(EditorItem(UUID::random(), Content::menu({{"View", "Reload Page"}})), 0);
    stores.apply(model);
    const auto kept = stores.sets.set("com.apple.Safari");
    ASSERT_TRUE(kept);

    // Back to the state read from the preset: the set the change stored goes, and the stores
    // agree with the editor, which keeps its redo.
    model.undo();
    ASSERT_FALSE(model.state().customized);
    stores.apply(model);
    EXPECT_EQ(stores.sets.set("com.apple.Safari"), std::nullopt);
    EXPECT_TRUE(stores.agrees(model));
    // sync answers false because the stores agree, so the redo survives.
    EXPECT_FALSE(stores.sync(model));
    EXPECT_TRUE(model.canRedo());

    // Redo and apply store a set equal to the one the change first stored.
    model.redo();
    stores.apply(model);
    EXPECT_EQ(stores.sets.set("com.apple.Safari"), kept);

    // A model never changed since it was read writes nothing, even where a set was stored
    // meanwhile: reading the stores again is the sync's to do.
    const auto fresh = stores.load(EditorScope::app(scopeAppID, "Example"));
    stores.storeSet({viewMenuItem("Zoom")});
    const AppSetStore before = stores.sets;
    stores.apply(fresh);
    EXPECT_EQ(stores.sets, before);

    // An app that had its own set when it was read keeps it through an undo to the start.
    auto own = stores.load(appScope);
    ASSERT_TRUE(own.state().customized);
    // Removing the one stored place and applying stores an empty set. Undo and apply then write
    // Zoom back, matching the stores as they were.
    own.remove(0);
    stores.apply(own);
    EXPECT_TRUE(stores.set().items.empty());
    own.undo();
    stores.apply(own);
    EXPECT_EQ(stores.sets, before);
}

TEST(StripEditorStores, NewCommandsReachTheStoresOnceCompleteAndLeaveWithTheirPlace) {
    Stores stores;
    const auto elsewhere = urlCommand("Elsewhere", scopeAppID, false);
    stores.actions = {elsewhere};
    stores.storeSet({viewMenuItem("Zoom"), AppSetItem::forAction(elsewhere.id)});
    auto model = stores.load(appScope);

    // A link chip without a name is incomplete, so apply stores neither its command nor its place.
    const auto place = model.insertChip(EditorChipKind::link, 99);
    stores.apply(model);
    const UUID made = *model.items().back().actionID();
    EXPECT_EQ(stores.actions.size(), 1u);
    EXPECT_EQ(stores.set().items.size(), 2u);

    auto named = model.state().actions.at(made);
    named.name = "Make GIF";
    named.payload = "https://example.com/gif";
    // Once the command is named, apply appends it to the actions and adds its place to the set,
    // carrying both the place id and the command id.
    model.editAction(named, "name");
    stores.apply(model);
    ASSERT_EQ(stores.actions.size(), 2u);
    EXPECT_EQ(stores.actions[1], named);
    EXPECT_EQ(stores.set().items.back().id, *place);
    EXPECT_EQ(stores.set().items.back().action, made);
    EXPECT_TRUE(stores.agrees(model));

    // Another app's set that runs the new command loses it with the command.
    AppSet other{"com.other", "Other", {AppSetItem::forAction(made)}, true};
    stores.sets.store(other);
    // Removing the place deletes the command made here, both from the actions and from the other
    // app's set. The command made elsewhere stays in the actions after its place goes.
    model.remove(*place);
    model.remove(0);  // "Zoom"
    model.remove(0);  // the command made elsewhere stays in the list
    stores.apply(model);
    EXPECT_EQ(stores.actions, std::vector<CustomAction>{elsewhere});
    EXPECT_TRUE(stores.set().items.empty());
    EXPECT_TRUE(stores.sets.set("com.other")->items.empty());
}

TEST(StripEditorStores, IncompletePlacesKeepTheirStoredForm) {
    Stores stores;
    const auto zoom = viewMenuItem("Zoom");
    stores.storeSet({zoom, viewMenuItem("Fit")});
    auto model = stores.load(appScope);
    EditorItem unfinished = model.items()[0];
    // A menu place with an empty second path is unfinished, so apply keeps Zoom exactly as stored.
    unfinished.content = Content::menu({{"View", "Zoom In"}, {}});
    model.replace(unfinished);
    // The new chip is an empty menu place and is not stored at all.
    model.insertChip(EditorChipKind::menuItem, 0);

    EditorItem relabelled = model.items()[2];
    // On apply the label's newline becomes a space and the symbol arrow up is stored as none.
    // Neither makes this place unfinished, since only two places are.
    relabelled.label = "Fit\nAll";
    relabelled.symbol = "arrow up";
    model.replace(relabelled);
    ASSERT_EQ(model.unfinished(stores.reserved, stores.process).size(), 2u);

    stores.apply(model);
    ASSERT_EQ(stores.set().items.size(), 2u);
    EXPECT_EQ(stores.set().items[0], zoom);
    EXPECT_EQ(stores.set().items[1].label, "Fit All");
    EXPECT_EQ(stores.set().items[1].symbol, std::nullopt);
}

TEST(StripEditorStores, EveryAppsStripReordersGlobalCommandsInPlace) {
    Stores stores;
    const auto g1 = urlCommand("G1");
    const auto x = urlCommand("X", std::nullopt, false);
    const auto g2 = urlCommand("G2");
    const auto scoped = urlCommand("Scoped", scopeAppID, true);
    // Only G1 and G2 are on the strip; X is unpinned and Scoped belongs to an app.
    stores.actions = {g1, x, scoped, g2};
    auto model = stores.load(everywhere);
    ASSERT_EQ(model.items().size(), 2u);
    // Moving G2 first swaps G1 and G2 in the slots they held in the action list, leaving X and
    // Scoped between them.
    model.move(1, 0);
    stores.apply(model);
    EXPECT_EQ(actionNames(stores.actions),
              (std::vector<std::string>{"G2*", "X", "Scoped*", "G1*"}));
    EXPECT_TRUE(stores.agrees(model));

    // Taking a command off the strip unpins it; one never on the strip stays as it was.
    model.remove(g1.id);
    // G1 stays in the list but loses its pin mark.
    stores.apply(model);
    EXPECT_EQ(actionNames(stores.actions), (std::vector<std::string>{"G2*", "X", "Scoped*", "G1"}));

    // Pins of every app are the complete pin places, in strip order.
    model.insert(EditorItem(UUID::random(), Content::pin({"View", "Zoom"})), 0);
    // The empty pin is skipped, and app pins stored in the meantime survive apply.
    model.insert(EditorItem(UUID::random(), Content::pin({})), 0);
    stores.pins.appPins[scopeAppID] = {{"View", "Other"}};
    stores.apply(model);
    EXPECT_EQ(stores.pins.globalPins, (PinStore::PathList{{"View", "Zoom"}}));
    EXPECT_EQ(stores.pins.appPins[scopeAppID], (PinStore::PathList{{"View", "Other"}}));
}

TEST(StripEditorStores, SyncReReadsOnlyWhenTheStoresDisagree) {
    Stores stores;
    stores.storeSet({viewMenuItem("Zoom")});
    auto model = stores.load(appScope);
    model.insert(EditorItem(UUID::random(), Content::menu({{"View", "Fit"}})), 1);
    stores.apply(model);
    // Right after apply the stores agree, so sync does nothing and the history stays.
    EXPECT_FALSE(stores.sync(model));
    EXPECT_TRUE(model.canUndo());

    // Changed elsewhere: the model follows the stores and forgets its history.
    stores.storeSet({viewMenuItem("Actual Size")});
    // The stored set changed outside the model, so sync re-reads it and clears the undo history.
    EXPECT_TRUE(stores.sync(model));
    EXPECT_FALSE(model.canUndo());
    EXPECT_EQ(model.name(model.items()[0]), "Actual Size");

    // A stored set against a model that is not customized never agrees, even with equal places.
    StripEditorModel plain(appScope, model.items(), {}, true, false);
    EXPECT_FALSE(stores.agrees(plain));
    EXPECT_TRUE(stores.sync(plain));
    EXPECT_TRUE(plain.state().customized);
}

TEST(StripEditorStores, ShownSetIsWhatWouldBeStored) {
    Stores stores;
    auto model = stores.load(appScope);
    model.insertRaycast(*RaycastPreset::link("confetti"), 0);
    // The shell chip is not complete, so shownSet leaves out both its place and its command.
    model.insertChip(EditorChipKind::shell, 1);  // not complete yet
    const Stores before = stores;
    // shownSet returns the set and new commands apply would write, without touching the stores.
    const auto shown =
        model.shownSet(stores.sets, stores.pins, stores.actions, stores.reserved, stores.process);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->first.bundleID, scopeAppID);
    EXPECT_EQ(shown->first.appName, "Example");
    ASSERT_EQ(shown->first.items.size(), 1u);
    ASSERT_EQ(shown->second.size(), 1u);
    EXPECT_EQ(shown->second[0].name, "Confetti");
    EXPECT_EQ(shown->first.items[0].action, shown->second[0].id);
    EXPECT_EQ(stores.sets, before.sets);
    EXPECT_EQ(stores.actions, before.actions);

    // The everywhere scope has no app set to show.
    EXPECT_EQ(
        stores.load(everywhere)
            .shownSet(stores.sets, stores.pins, stores.actions, stores.reserved, stores.process),
        std::nullopt);
}

TEST(StripEditorStores, ReadEditApplyReadLosesNothing) {
    Stores stores;
    const auto kept = urlCommand("Kept", scopeAppID, false);
    stores.actions = {kept, urlCommand("Global")};
    stores.storeSet(
        {viewMenuItem("Zoom", "Big"), AppSetItem::forAction(kept.id), viewMenuItem("Fit")}, false);
    auto model = stores.load(appScope);
    // Moving Fit first puts the Big place at index 1 for the relabel.
    model.move(2, 0);
    auto relabel = model.items()[1];
    relabel.label = "Bigger";
    model.replace(relabel, "label");
    // Index 99 appends the preset link's new command as the last place.
    model.insertRaycast(*RaycastPreset::link("left-half"), 99);
    stores.apply(model);

    // Reading back gives the same places, commands and autoFill, and the reread model agrees.
    // Three actions means the link's command joined the two stored ones.
    const auto reread = stores.load(appScope);
    EXPECT_EQ(reread.items(), model.items());
    EXPECT_EQ(reread.state().actions, model.state().actions);
    EXPECT_EQ(reread.state().autoFill, model.state().autoFill);
    EXPECT_TRUE(reread.state().customized);
    EXPECT_TRUE(stores.agrees(reread));
    EXPECT_EQ(stores.actions.size(), 3u);
}

}  // namespace
}  // namespace vz
