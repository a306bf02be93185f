/*
 * Tests StripEditorController through the fixture's fakes: source records store writes, menu
 * reads, hot key restores and observers; loop runs queued work and timers; workspace and panels
 * stand in for the desktop. Edits are written once, and changes from elsewhere reload on a later
 * loop turn while the controller's own commits do not. Removals show a five-second toast, and undo
 * and redo restore hot keys. Tests cover drops of every payload kind, reads of the pick list for
 * the asked scope, suggestions and leading buttons, strip capacity, and storing an unstored preset
 * strip so one of its places can take a hot key.
 */
#include "core/editor/StripEditorController.hpp"

#include <gtest/gtest.h>

#include "core/configuration/MenuPreset.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"

namespace vz::test {
namespace {

using Strings = std::vector<std::string>;

// The id is derived from the name, so a link built twice with one name gets one id. bundleID ties
// it to one app and pinned puts it among the leading buttons.
CustomAction link(const std::string& name, std::optional<std::string> bundleID = std::nullopt,
                  bool pinned = false) {
    return CustomAction(UUID::nameBased(name), name, "link", CustomActionKind::url,
                        "https://example.com/" + name, std::move(bundleID), pinned);
}

// ---- Writing edits back and reading changes made elsewhere
// ----------------------------------------

TEST_F(StripEditorFixture, EachEditIsWrittenOnceAndANoOpEditNotAtAll) {
    // The seeded app strip is Insert Table then Show Ruler; replaces counts store writes and
    // published counts model updates.
    auto& editor = make();
    int published = 0;
    auto watch = editor.editor.subscribe([&](const StripEditorModel&) { ++published; });

    // One move gives exactly one write and one update.
    editor.perform(EditorCommand::moveRight(idAt(0)));
    EXPECT_EQ(names(), (Strings{"Show Ruler", "Insert Table"}));
    EXPECT_EQ(storedTitles(), (Strings{"Show Ruler", "Insert Table"}));
    EXPECT_EQ(source.replaces, 1);
    EXPECT_EQ(published, 1);

    // The last place cannot move further right; dropping a place on its own gap changes nothing.
    editor.perform(EditorCommand::moveRight(idAt(1)));
    // Index 1 is the gap right after place 0, so the drop leaves the order unchanged and writes
    // nothing.
    editor.drop(EditorDragPayload::existing(idAt(0)), 1);
    EXPECT_EQ(source.replaces, 1);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(editor.selection.get(), idAt(0)) << "a place dropped on its own gap is selected";
}

TEST_F(StripEditorFixture, ItsOwnCommitComesBackWithoutAReloadWhileAnOutsideChangeReloads) {
    auto& editor = make();
    // Loading the scope already shown is the starting state here.
    editor.load(appScope);
    editor.perform(EditorCommand::moveRight(idAt(0)));
    const UUID moved = idAt(1);
    editor.selection.set(moved);
    // The store's notice of the controller's own write arrives on this turn and is recognised, so
    // the undo history and selection survive.
    loop.runPending();
    EXPECT_TRUE(editor.editor->canUndo()) << "the store notice of its own commit changes nothing";
    EXPECT_EQ(editor.selection.get(), moved);

    // Another window takes the ruler off the app's strip while a command is dragged in.
    editor.dropIndex.set(1);
    // A drag is simulated as in progress so the reload below can be seen to cancel it.
    editor.reorder.setIncoming(1, {Rect(0, 0, 80, 28), Rect(86, 0, 80, 28)});
    ASSERT_TRUE(editor.reorder.incoming.get());
    // Edits a copy of the stored state, then hands it to source as if another window had written
    // it.
    ArrangeStores outside = source.stores();
    AppSet set = *outside.sets.set(appID);
    set.items.erase(set.items.begin());
    outside.sets.store(set);
    source.setStores(outside);
    EXPECT_EQ(names().size(), 2u) << "read on a later turn";
    loop.runPending();
    // The outside change applies on the next loop turn; it also discards undo history, the drop
    // index and the incoming drag.
    EXPECT_EQ(names(), (Strings{"Insert Table"}));
    EXPECT_FALSE(editor.editor->canUndo());
    // The selected place is the moved Insert Table, which is still on the strip.
    EXPECT_EQ(editor.selection.get(), moved) << "the selected place is still there";
    EXPECT_EQ(editor.dropIndex.get(), std::nullopt);
    EXPECT_FALSE(editor.reorder.incoming.get());
    EXPECT_EQ(source.replaces, 1) << "a reload writes nothing";

    // Resetting and storing a new set replaces every place, so the old selected id no longer
    // exists.
    outside.sets.reset(appID);
    outside.sets.store(AppSet{appID, "Editor", {setItem("Format", "Bold")}, true});
    source.setStores(outside);
    loop.runPending();
    EXPECT_EQ(names(), (Strings{"Bold"}));
    EXPECT_EQ(editor.selection.get(), std::nullopt) << "the selected place is gone";
}

TEST_F(StripEditorFixture, ReleasingTheControllerEndsItsObservationAndItsPanel) {
    make();
    // Opening the pick panel makes one panel and starts one menu read; the fixture's source has
    // one observer now.
    controller->openMenuPick("Editor");
    ASSERT_EQ(source.observers(), 1u);
    // Queues a store notice that arrives after the controller is gone.
    source.setStores(ArrangeStores{});
    controller.reset();
    EXPECT_EQ(source.observers(), 0u);
    EXPECT_EQ(panels.at(0)->closes, 1);
    EXPECT_TRUE(panels.at(0)->closingWhenClosed);
    loop.runPending();  // the sync it had asked for does nothing
    // A read answered after release must find nothing to update.
    source.answerRead(0, MenuPickLoad::failed());
}

// ---- Removing, the toast, undo and redo
// ------------------------------------------------------------

TEST_F(StripEditorFixture, ARemovalShowsItsToastForFiveSecondsAndUndoClearsIt) {
    // Removing the selected place clears the selection and names the place in the toast.
    auto& editor = make();
    const UUID table = idAt(0);
    editor.selection.set(table);
    editor.perform(EditorCommand::deleteItem(table));
    EXPECT_EQ(editor.selection.get(), std::nullopt);
    EXPECT_EQ(editor.toast.get(), "Removed “Insert Table” from the strip");
    EXPECT_EQ(storedTitles(), (Strings{"Show Ruler"}));

    // A second removal four seconds in replaces the toast and restarts its five seconds: it
    // survives 4.9 more and goes at 5.0.
    loop.advance(4);
    editor.perform(EditorCommand::deleteItem(idAt(0)));
    EXPECT_EQ(editor.toast.get(), "Removed “Show Ruler” from the strip");
    loop.advance(4.9);
    EXPECT_TRUE(editor.toast.get()) << "a newer toast starts its five seconds again";
    loop.advance(0.1);
    EXPECT_EQ(editor.toast.get(), std::nullopt);

    // An id on no place removes nothing, so no toast appears.
    editor.perform(EditorCommand::deleteItem(UUID::random()));
    EXPECT_EQ(editor.toast.get(), std::nullopt) << "nothing was removed";

    // Undoes the removal of Show Ruler; the no-op delete added no step.
    editor.undo();
    EXPECT_EQ(names(), (Strings{"Show Ruler"}));
    editor.perform(EditorCommand::deleteItem(idAt(0)));
    editor.undo();
    EXPECT_EQ(editor.toast.get(), std::nullopt) << "undo clears the toast at once";
    EXPECT_EQ(storedTitles(), (Strings{"Show Ruler"}));
    editor.redo();
    EXPECT_TRUE(names().empty());
}

TEST_F(StripEditorFixture, UndoAndRedoPutTheHotKeysOfTheirStateBack) {
    // The key is bound to the first seeded place's first menu path. The key values are taken as
    // given.
    const auto& set = source.sets.sets().at(appID);
    const ButtonHotKey key{ButtonTarget::menu(appID, set.items[0].paths[0]),
                           HotKey{0x11, 0x0100 | 0x0800, "T"}};
    source.hotKeys = ButtonHotKeyStore({key});
    auto& editor = make();
    // Undo restores the state's hot keys even when there is nothing to undo, hence one restore
    // already.
    editor.undo();
    EXPECT_EQ(source.restores.size(), 1u) << "even with nothing to undo";
    EXPECT_EQ(names(), (Strings{"Insert Table", "Show Ruler"}));
    EXPECT_FALSE(editor.editor->canRedo());

    editor.perform(EditorCommand::deleteItem(idAt(0)));
    // The fake store loses the key as if it had gone with the removed button, so the undo must put
    // it back.
    source.hotKeys = ButtonHotKeyStore();  // the key went with its button
    source.restoreNotice =
        "Shortcut ⌥⌘T for “Insert Table” could not be restored. Set it again in "
        "Settings.";
    editor.undo();
    ASSERT_EQ(source.restores.size(), 2u);
    // The undone state brings back its key, and source's restore notice appears as the editor's
    // notice.
    EXPECT_EQ(source.restores.back(), (std::vector<ButtonHotKey>{key}));
    EXPECT_EQ(editor.notice.get(), source.restoreNotice);
    editor.redo();
    // Redo restores hot keys too, making the third restore.
    EXPECT_EQ(source.restores.size(), 3u);
}

TEST_F(StripEditorFixture, AnAddedChipIsSelectedAndAMoveKeepsTheSelection) {
    auto& editor = make();
    editor.selection.set(idAt(1));
    // A move keeps the selection on the moved place, now at index 0.
    editor.perform(EditorCommand::moveLeft(idAt(1)));
    EXPECT_EQ(editor.selection.get(), idAt(0));
    // A new chip is appended and selected, at index 2.
    editor.perform(EditorCommand::addChip(EditorChipKind::link));
    ASSERT_EQ(names().size(), 3u);
    EXPECT_EQ(editor.selection.get(), idAt(2));
}

// ---- Drops --------------------------------------------------------------------------------------

TEST_F(StripEditorFixture, EveryKindOfPayloadDropsAtTheIndex) {
    // One command is tied to this app; installing the launcher makes launcher links droppable.
    source.actionList = {link("Docs", appID)};
    workspace->install(RaycastPreset::bundleID, "/usr/share/applications/raycast.desktop");
    auto& editor = make(safariScope);
    loadPick({pickEntry({"File", "Export", "PDF"})});
    // Each drop starts with a pending drop index and drag and no selection. Afterwards the index
    // and the drag must both be cleared, whatever the outcome.
    const auto drop = [&](const EditorDragPayload& payload, int at) {
        editor.dropIndex.set(at);
        editor.dragging.set(payload);
        editor.selection.set(std::nullopt);
        editor.drop(payload, at);
        EXPECT_EQ(editor.dropIndex.get(), std::nullopt);
        EXPECT_EQ(editor.dragging.get(), std::nullopt);
    };
    const std::size_t seeded = names().size();

    drop(EditorDragPayload::newChip(EditorChipKind::keystroke), 0);
    EXPECT_EQ(editor.selection.get(), idAt(0));
    drop(EditorDragPayload::action(source.actionList[0].id), 1);
    EXPECT_EQ(names().at(1), "Docs");
    EXPECT_EQ(editor.selection.get(), idAt(1));
    // A menu item drop also reports its result through pickStatus.
    drop(EditorDragPayload::menuItem({"File", "Export", "PDF"}), 2);
    EXPECT_EQ(names().at(2), "PDF");
    EXPECT_EQ(editor.pickStatus.get(), "Added “PDF” to the strip.");
    drop(EditorDragPayload::raycast(RaycastPreset::links()[0].id), 3);
    EXPECT_EQ(names().at(3), RaycastPreset::links()[0].name);
    // Four drops, each inserted at its index in front of the seeded places.
    ASSERT_EQ(names().size(), seeded + 4);

    // The preset's first slot is on the strip already; taking it off makes room to drop it back.
    const std::string reader = names().at(4);
    // Index 4 is the first seeded place, the preset's first slot, so removing it makes that slot
    // droppable again.
    editor.perform(EditorCommand::deleteItem(idAt(4)));
    drop(EditorDragPayload::presetSlot(0), 0);
    EXPECT_EQ(names().at(0), reader);
    EXPECT_EQ(editor.selection.get(), idAt(0));
    const UUID last = editor.editor->items().back().id;
    // Dropping an existing place moves it rather than copying it, and selects it.
    drop(EditorDragPayload::existing(last), 0);
    EXPECT_EQ(idAt(0), last);
    EXPECT_EQ(editor.selection.get(), last);

    // What no longer exists, or the model refuses, drops nothing.
    const int writes = source.replaces;
    // In turn: slot 0 is back on the strip, slot 99 does not exist, then an unknown action, place
    // and link. None writes, and the selection stays empty.
    drop(EditorDragPayload::presetSlot(0), 0);
    drop(EditorDragPayload::presetSlot(99), 0);
    drop(EditorDragPayload::action(UUID::random()), 0);
    drop(EditorDragPayload::existing(UUID::random()), 0);
    drop(EditorDragPayload::raycast("no-such-link"), 0);
    EXPECT_EQ(source.replaces, writes);
    EXPECT_EQ(editor.selection.get(), std::nullopt);
}

TEST_F(StripEditorFixture, LauncherLinksDropOnlyWhenTheLauncherIsInstalled) {
    auto& editor = make();
    // Without the launcher installed, its links neither drop nor appear as suggestions.
    EXPECT_FALSE(editor.raycastInstalled());
    editor.drop(EditorDragPayload::raycast(RaycastPreset::links()[0].id), 0);
    EXPECT_EQ(names().size(), 2u);
    EXPECT_TRUE(editor.raycastSuggestions().empty());
}

TEST_F(StripEditorFixture, AMenuDropOfACommandOnTheStripSaysSoAndSelectsNothing) {
    auto& editor = make();
    loadPick({pickEntry({"Insert", "Insert Table…"}), pickEntry({"View", "Show Ruler"})});
    // Show Ruler is already a seeded place, so the drop is refused with a sentence and writes
    // nothing.
    editor.drop(EditorDragPayload::menuItem({"View", "Show Ruler"}), 0);
    EXPECT_EQ(editor.pickStatus.get(), "“Show Ruler” is already on the strip.");
    EXPECT_EQ(editor.selection.get(), std::nullopt);
    EXPECT_EQ(source.replaces, 0);
}

TEST_F(StripEditorFixture, AFinishedStageDragAppliesOnlyWhileItStillFits) {
    auto& editor = make();
    // A third place gives the reorder a strip of three.
    editor.perform(EditorCommand::addChip(EditorChipKind::link));
    const std::vector<UUID> ids = {idAt(0), idAt(1), idAt(2)};
    using Outcome = ReorderLayout::Outcome;

    // Moving index 0 to gap 3 puts the first place last and selects it.
    editor.commitReorder(Outcome::move(0, 3), ids, appScope);
    EXPECT_EQ(idAt(2), ids[0]);
    EXPECT_EQ(editor.selection.get(), ids[0]);

    const int writes = source.replaces;
    // Taken when the strip was in its former order: the moved place is behind the gap now.
    editor.commitReorder(Outcome::move(0, 3), ids, appScope);
    // The repeated move matches a strip order that has since changed. The next call names a
    // different scope, and insert and none change nothing here either. No call writes.
    editor.commitReorder(Outcome::move(1, 0), ids, EditorScope::everywhere());
    editor.commitReorder(Outcome::insert(1), ids, appScope);
    editor.commitReorder(Outcome::none(), ids, appScope);
    EXPECT_EQ(source.replaces, writes);

    // The id list still names Insert Table at 0; it is still on the strip, though now last, so it
    // is removed with its toast.
    editor.commitReorder(Outcome::remove(0), ids, appScope);
    EXPECT_EQ(names().size(), 2u);
    EXPECT_EQ(editor.toast.get(), "Removed “Insert Table” from the strip");
}

// ---- The pick list
// ---------------------------------------------------------------------------------

TEST_F(StripEditorFixture, PickedCommandsAreAddedOrRefusedWithTheirSentence) {
    auto& editor = make();
    // With no list loaded, any pick is refused silently.
    EXPECT_FALSE(editor.addPicked({"Format", "Bold"})) << "nothing loaded yet";
    EXPECT_EQ(editor.pickStatus.get(), std::nullopt);

    loadPick({pickEntry({"Format", "Bold"}), pickEntry({"File", "Save As…"}),
              pickEntry({"View", "Show Ruler"})});
    // The label drops the ellipsis, the place is appended and selected at index 2, and source
    // records the path with the app id.
    EXPECT_TRUE(editor.addPicked({"File", "Save As…"}));
    EXPECT_EQ(editor.pickStatus.get(), "Added “Save As” to the strip.");
    EXPECT_EQ(names().back(), "Save As");
    EXPECT_EQ(editor.selection.get(), idAt(2));
    EXPECT_EQ(source.picked,
              (std::vector<std::pair<Strings, std::string>>{{{"File", "Save As…"}, appID}}));
    // An explicit index inserts there instead of appending.
    EXPECT_TRUE(editor.addPicked({"Format", "Bold"}, 0));
    EXPECT_EQ(names().front(), "Bold");

    EXPECT_FALSE(editor.addPicked({"View", "Show Ruler"}));
    EXPECT_EQ(editor.pickStatus.get(), "“Show Ruler” is already on the strip.");
    // A path missing from the loaded list is refused without a new sentence, so the previous one
    // remains.
    EXPECT_FALSE(editor.addPicked({"Edit", "Not Listed"}));
    EXPECT_EQ(editor.pickStatus.get(), "“Show Ruler” is already on the strip.");

    // Keystroke chips fill the strip to its limit.
    while (!editor.editor->isFull()) {
        editor.perform(EditorCommand::addChip(EditorChipKind::keystroke));
    }
    loadPick({pickEntry({"Format", "Italic"})});
    EXPECT_FALSE(editor.addPicked({"Format", "Italic"}));
    EXPECT_EQ(editor.pickStatus.get(), "The strip is full (24 places). Remove a command first.");
    // Only the two successful picks were recorded.
    EXPECT_EQ(source.picked.size(), 2u);
}

TEST_F(StripEditorFixture, TheListIsReadForTheScopeItWasAskedFor) {
    auto& editor = make();
    // The read asks for the app of the current scope and shows loading until answered.
    editor.loadMenuPick();
    ASSERT_EQ(source.reads.size(), 1u);
    EXPECT_EQ(source.reads[0].bundleID, appID);
    EXPECT_EQ(editor.menuPick->kind, MenuPickLoad::Kind::loading);
    source.answerRead(0, MenuPickLoad::notRunning());
    EXPECT_EQ(editor.menuPick.get(), MenuPickLoad::notRunning());

    editor.loadMenuPick();
    // Switching scope drops the pending read, so its late answer is ignored and the new scope
    // stays loading.
    editor.load(safariScope);
    source.answerRead(1, MenuPickLoad::loaded({pickEntry({"Format", "Bold"})}));
    EXPECT_EQ(editor.menuPick.get(), MenuPickLoad::loading()) << "a late answer is dropped";

    editor.load(EditorScope::everywhere());
    editor.loadMenuPick();
    // The every-app scope has no app menus to read, so the load fails at once without a read.
    EXPECT_EQ(editor.menuPick.get(), MenuPickLoad::failed());
    EXPECT_EQ(source.reads.size(), 2u);
}

TEST_F(StripEditorFixture, ThePanelOpensOnceLoadsAndClosesWithAChangeOfScope) {
    auto& editor = make();
    editor.pickStatus.set("Added “Bold” to the strip.");
    // Opening clears the old status sentence and reads the list once.
    editor.openMenuPick("Editor");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->appName, "Editor");
    EXPECT_EQ(panels[0]->shows, 1);
    EXPECT_EQ(editor.pickStatus.get(), std::nullopt);
    EXPECT_EQ(source.reads.size(), 1u);

    // Opening again reuses the panel and shows it again without a second read.
    editor.openMenuPick("Editor");
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->shows, 2);
    EXPECT_EQ(source.reads.size(), 1u) << "showing it again reads nothing";

    source.answerRead(0, MenuPickLoad::loaded({pickEntry({"Format", "Bold"})}));
    editor.addPicked({"Format", "Bold"});
    // Reloading the scope already shown keeps the panel.
    editor.load(appScope);
    EXPECT_EQ(editor.pickPanel(), panels[0].get()) << "the same scope again keeps it";

    // A new scope closes the panel, restarts the list as loading and clears the status.
    editor.load(safariScope);
    EXPECT_EQ(editor.pickPanel(), nullptr);
    EXPECT_EQ(panels[0]->closes, 1);
    EXPECT_TRUE(panels[0]->closingWhenClosed);
    EXPECT_EQ(editor.menuPick.get(), MenuPickLoad::loading());
    EXPECT_EQ(editor.pickStatus.get(), std::nullopt);

    editor.load(EditorScope::everywhere());
    // No app means no panel, so the count stays at one.
    editor.openMenuPick("");
    EXPECT_EQ(panels.size(), 1u) << "every app's strip has no list of its own";
}

// ---- Suggestions and the width
// ---------------------------------------------------------------------

TEST_F(StripEditorFixture, PresetSlotsAreOfferedWhileTheyCanBeAdded) {
    // The other app's strip is seeded from its preset, so every slot is already on it.
    auto& editor = make(safariScope);
    const auto preset = MenuPreset::preset(safariID);
    EXPECT_TRUE(editor.presetSuggestions().empty()) << "the seeded strip holds every slot";

    // Removing slot 1 offers it again as the pair of slot index and slot.
    editor.perform(EditorCommand::deleteItem(idAt(1)));
    const auto offered = editor.presetSuggestions();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, 1);
    EXPECT_EQ(offered[0].second, preset->slots[1]);

    // A full strip offers no slots, since none could be added.
    while (!editor.editor->isFull()) {
        editor.perform(EditorCommand::addChip(EditorChipKind::keystroke));
    }
    EXPECT_TRUE(editor.presetSuggestions().empty());

    editor.load(EditorScope::everywhere());
    EXPECT_TRUE(editor.presetSuggestions().empty());
    // The every-app scope has no preset, so there is no slot to offer or build.
    EXPECT_EQ(editor.presetItem(0), std::nullopt);
}

TEST_F(StripEditorFixture, CommandsAndLinksOfferedAreThoseNoPlaceRunsInTheScope) {
    workspace->install(RaycastPreset::bundleID, "/usr/share/applications/raycast.desktop");
    // One command for every app, one for this app and one for another app.
    source.actionList = {link("Everywhere"), link("Here", appID), link("Elsewhere", safariID)};
    auto& editor = make();
    const auto named = [](const std::vector<CustomAction>& actions) {
        Strings out;
        for (const auto& a : actions) {
            out.push_back(a.name);
        }
        return out;
    };
    // Offered are the commands that run in this scope and are not on the strip.
    EXPECT_EQ(named(editor.actionSuggestions()), (Strings{"Everywhere", "Here"}));
    editor.drop(EditorDragPayload::action(source.actionList[1].id), 0);
    EXPECT_EQ(named(editor.actionSuggestions()), (Strings{"Everywhere"}));
    // Every app's strip leaves out the command bound to this app, and Here is already placed.
    editor.load(EditorScope::everywhere());
    EXPECT_EQ(named(editor.actionSuggestions()), (Strings{"Everywhere"}));

    EXPECT_EQ(editor.raycastSuggestions(), RaycastPreset::links());
    editor.drop(EditorDragPayload::raycast(RaycastPreset::links()[2].id), 0);
    auto expected = RaycastPreset::links();
    expected.erase(expected.begin() + 2);
    // The dropped link is removed from the suggestions; the others keep their order.
    EXPECT_EQ(editor.raycastSuggestions(), expected);
}

TEST_F(StripEditorFixture, LeadingButtonsArePinnedCommandsThenTheAppsPinsThenEveryAppsPins) {
    // Only the unbound, pinned command leads; the one pinned to another app does not.
    source.actionList = {link("Pinned", std::nullopt, true), link("Unpinned"),
                         link("Pinned Elsewhere", safariID, true)};
    source.pinStore.appPins[appID] = {{"Edit", "Find"}};
    // The empty path in the global pins adds no button.
    source.pinStore.globalPins = {{"File", "Print…"}, {}};
    auto& editor = make();
    Strings titles;
    for (const auto& button : editor.leadingButtons()) {
        titles.push_back(button.title);
    }
    // Order: pinned commands first, then this app's pins, then the pins for every app.
    EXPECT_EQ(titles, (Strings{"Pinned", "Find", "Print…"}));
    editor.load(EditorScope::everywhere());
    // Every app's strip shows no leading buttons.
    EXPECT_TRUE(editor.leadingButtons().empty());
}

TEST_F(StripEditorFixture, ACommandTheStripShowsFirstIsNotOfferedSoAddingTakesNothingOff) {
    // Four commands shown in every app and three pins for every app take the strip's six
    // places before the app's own.
    source.actionList = {link("Debian Site", std::nullopt, true),
                         link("Debian Wiki", std::nullopt, true),
                         link("Bug Tracker", std::nullopt, true),
                         link("Packages", std::nullopt, true),
                         link("Not Shown"),
                         link("Elsewhere", safariID, true)};
    source.pinStore.globalPins = {{"Edit", "Copy"}, {"Edit", "Paste"}, {"Edit", "Select All"}};
    auto& editor = make();
    const auto leading = [&] {
        Strings titles;
        for (const auto& button : editor.leadingButtons()) {
            titles.push_back(button.title);
        }
        return titles;
    };
    // Six leading places: the four pinned commands, then the first two global pins; Select All
    // does not fit.
    const Strings before = {"Debian Site", "Debian Wiki", "Bug Tracker",
                            "Packages",    "Copy",        "Paste"};
    ASSERT_EQ(leading(), before);
    EXPECT_EQ(editor.ahead().commands(), 4);
    EXPECT_EQ(editor.ahead().pins(), 2);
    // Pinned commands already leading are not offered, so only the unpinned one is.
    ASSERT_EQ(editor.actionSuggestions().size(), 1u);
    EXPECT_EQ(editor.actionSuggestions()[0].name, "Not Shown");

    editor.drop(EditorDragPayload::action(source.actionList[4].id),
                static_cast<int>(editor.editor->items().size()));
    EXPECT_EQ(names(), (Strings{"Insert Table", "Show Ruler", "Not Shown"}));
    EXPECT_EQ(leading(), before) << "what the strip showed first still shows";
    EXPECT_TRUE(editor.actionSuggestions().empty());
    // Adding it changes nothing already shown; the app's own places now have no room left.
    EXPECT_EQ(editor.capacity().shown, 0) << "the strip has no place left for the app's own";

    // Switched off in the strip, a command is offered again; its place goes to the third pin.
    source.actionList[0].pinned = false;
    EXPECT_EQ(editor.actionSuggestions().size(), 1u);
    EXPECT_EQ(leading(),
              (Strings{"Debian Wiki", "Bug Tracker", "Packages", "Copy", "Paste", "Select All"}));
}

TEST_F(StripEditorFixture, EveryAppsStripCountsItsCommandsBeforeItsPinsAsTheStripShowsThem) {
    source.actionList = {link("One", std::nullopt, true), link("Two", std::nullopt, true)};
    source.pinStore.globalPins = {{"Edit", "Copy"}};
    auto& editor = make(EditorScope::everywhere());
    // Every app's strip is seeded from the pinned commands, then the global pins.
    ASSERT_EQ(names(), (Strings{"One", "Two", "Copy"}));
    EXPECT_EQ(editor.stripRanks(), (std::vector<int>{0, 1, 2}));
    // The pin moved first on the stage still follows the commands on the strip.
    editor.perform(EditorCommand::moveLeft(idAt(2)));
    editor.perform(EditorCommand::moveLeft(idAt(1)));
    ASSERT_EQ(names(), (Strings{"Copy", "One", "Two"}));
    // Ranks give each stage place its strip position: Copy, moved first on the stage, still ranks
    // 2 after One and Two. Order is the inverse: strip positions 0, 1 and 2 show stage places 1, 2
    // and 0.
    EXPECT_EQ(editor.stripRanks(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(editor.stripOrder(), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(editor.leadingButtons().empty());
}

TEST_F(StripEditorFixture, CapacityMeasuresOnTheOpenScreenOrTheFallbackWidth) {
    auto& editor = make();
    // Both seeded places fit the width used when no screen is open.
    EXPECT_EQ(editor.capacity().total, 2);
    EXPECT_EQ(editor.capacity().shown, 2);
    const double fallbackBudget = editor.capacity().budget;

    // A 300-wide open screen gives a smaller budget than the fallback width.
    openScreenWidth = 300;
    auto& narrow = make();
    EXPECT_LT(narrow.capacity().budget, fallbackBudget);
    for (int i = 0; i < 4; ++i) {
        narrow.perform(EditorCommand::addChip(EditorChipKind::keystroke));
    }
    // Six places on the narrow screen are more than fit, so fewer are shown than exist.
    EXPECT_LT(narrow.capacity().shown, narrow.capacity().total);

    EXPECT_FALSE(narrow.incomingDrops()) << "nothing is dragged";
    narrow.dropIndex.set(0);
    narrow.dragging.set(EditorDragPayload::existing(idAt(0)));
    // Moving a place of the strip adds nothing, so only a new chip counts as an incoming drop.
    EXPECT_FALSE(narrow.incomingDrops()) << "a place of the strip moves, it adds nothing";
    narrow.dragging.set(EditorDragPayload::newChip(EditorChipKind::link));
    EXPECT_TRUE(narrow.incomingDrops());
}

// ---- Hot keys
// ---------------------------------------------------------------------------------------

TEST_F(StripEditorFixture, APlaceOfAnUnstoredStripCanTakeAKeyByStoringTheStripFirst) {
    // The other app's strip starts uncustomized, shown from its preset without being stored.
    auto& editor = make(safariScope);
    ASSERT_FALSE(editor.editor->state().customized);
    const EditorItem reader = editor.editor->items().at(0);
    const auto target = editor.hotKeyTarget(reader);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->asMenu()->bundleID, safariID);
    // The menu target carries that app's id, but it is not a candidate until the strip is stored.
    EXPECT_FALSE(editor.isHotKeyCandidate(*target));
    EXPECT_TRUE(editor.canAssignHotKey(reader));

    editor.perform(EditorCommand::addChip(EditorChipKind::link));
    const EditorItem unfinished = editor.editor->items().back();
    // The chip added here has no address, so it cannot take a key; undo then removes it.
    EXPECT_FALSE(editor.canAssignHotKey(unfinished)) << "a link without an address";
    editor.undo();

    // Preparing stores the strip, makes it customized and remembers its app as kept for the key.
    editor.prepareHotKey(*target);
    EXPECT_TRUE(editor.editor->state().customized);
    EXPECT_TRUE(source.sets.set(safariID));
    EXPECT_TRUE(editor.isHotKeyCandidate(*target));
    ASSERT_TRUE(editor.keptForHotKey());
    EXPECT_EQ(editor.keptForHotKey()->bundleID, safariID);

    // Recording ends without a key: the stored copy of the preset goes again.
    editor.hotKeyRecordingEnded(ButtonTarget::action(UUID::random()));
    EXPECT_TRUE(editor.keptForHotKey()) << "another target's recording ended";
    // Ending this target's recording with no key set removes the stored copy. The strip is
    // uncustomized again and no undo step remains.
    editor.hotKeyRecordingEnded(*target);
    EXPECT_FALSE(editor.keptForHotKey());
    EXPECT_FALSE(source.sets.set(safariID));
    EXPECT_FALSE(editor.editor->state().customized);
    EXPECT_FALSE(editor.editor->canUndo());
}

TEST_F(StripEditorFixture, AStripStoredForAKeyStaysOnceAKeyIsSetOrTheStripChanged) {
    auto& editor = make(safariScope);
    const auto target = *editor.hotKeyTarget(editor.editor->items().at(0));
    editor.prepareHotKey(target);
    // A key is now set for the target, so ending the recording keeps the stored strip.
    source.hotKeys = ButtonHotKeyStore({ButtonHotKey{target, HotKey{0x0F, 0x0100, "R"}}});
    editor.hotKeyRecordingEnded(target);
    EXPECT_TRUE(source.sets.set(safariID));

    auto& other = make(safariScope);
    source.hotKeys = ButtonHotKeyStore();
    // The strip is already stored, so there is nothing to keep and nothing to undo later.
    other.prepareHotKey(target);  // already stored: nothing to keep
    EXPECT_FALSE(other.keptForHotKey());
    source.sets.reset(safariID);
    other.load(safariScope);
    other.prepareHotKey(target);
    // After a new preparation, an edit to the strip makes the stored copy stay when the recording
    // ends.
    other.perform(EditorCommand::moveRight(idAt(0)));
    other.hotKeyRecordingEnded(target);
    EXPECT_TRUE(source.sets.set(safariID));
}

TEST_F(StripEditorFixture, EveryAppsStripHasNoAppForKeys) {
    source.pinStore.globalPins = {{"File", "Print…"}};
    auto& editor = make(EditorScope::everywhere());
    const EditorItem print = editor.editor->items().at(0);
    const auto target = editor.hotKeyTarget(print);
    ASSERT_TRUE(target);
    // Every app's strip has no app, so its menu targets carry no bundle id.
    EXPECT_EQ(target->asMenu()->bundleID, std::nullopt);
    editor.prepareHotKey(*target);
    // Preparing keeps nothing and writes nothing.
    EXPECT_FALSE(editor.keptForHotKey());
    EXPECT_EQ(source.replaces, 0);
}

}  // namespace
}  // namespace vz::test
