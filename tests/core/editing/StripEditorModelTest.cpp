/*
 * Exercises StripEditorModel without any stores. It covers inserting with a cap of 24 places and
 * duplicate checks, and a bounded undo history in which replaces with the same key merge. It also
 * covers moves that follow the gap rule shared with destination, commands from keys and
 * accessibility actions, chips that create new custom actions, and the name shown for each kind of
 * place. The helpers build app-scoped models whose places are View menu commands.
 */
#include <gtest/gtest.h>

#include "core/editing/StripEditorModel.hpp"

namespace vz {
namespace {

using Content = EditorItem::Content;
using Path = EditorItem::Path;

// Each call draws a fresh random id, so places with equal titles still differ by id.
EditorItem menuPlace(const std::string& title, const std::string& menu = "View") {
    return EditorItem(UUID::random(), Content::menu({{menu, title}}));
}

StripEditorModel appModel(std::vector<EditorItem> items = {}) {
    return StripEditorModel(EditorScope::app("com.example.app", "Example"), std::move(items), {},
                            true, false);
}

// Places are titled Item 0 up to Item count-1, all under View.
StripEditorModel withPlaces(int count) {
    std::vector<EditorItem> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(menuPlace("Item " + std::to_string(i)));
    }
    return appModel(std::move(items));
}

// Returns the shown names in strip order, as model.name gives them.
std::vector<std::string> names(const StripEditorModel& model) {
    std::vector<std::string> out;
    for (const auto& item : model.items()) {
        out.push_back(model.name(item));
    }
    return out;
}

TEST(StripEditorModel, InsertRefusesA25thPlaceAndDuplicates) {
    auto model = withPlaces(23);
    // Index 99 is past the end and is clamped; this 24th place fills the model.
    ASSERT_TRUE(model.insert(menuPlace("One more"), 99));
    EXPECT_TRUE(model.isFull());
    const auto full = model;
    // Once the model is full, both a place and a chip are refused, and the model stays equal to
    // its copy.
    EXPECT_EQ(model.insert(menuPlace("Too many"), 0), std::nullopt);
    EXPECT_EQ(model.insertChip(EditorChipKind::keystroke, 0), std::nullopt);
    EXPECT_EQ(model, full);

    auto small = appModel({menuPlace("A"), menuPlace("B"), menuPlace("C"), menuPlace("D")});
    // -3 clamps to 0, and 99 clamps to the end, which is index 5 once First makes six places.
    const auto first = small.insert(menuPlace("First"), -3);
    const auto fifth = small.insert(menuPlace("Fifth"), 99);
    EXPECT_EQ(small.index(*first), 0);
    EXPECT_EQ(small.index(*fifth), 5);

    // A toggled title is the same command; a pin is never compared with a menu place.
    auto sidebar = appModel(
        {EditorItem(UUID::random(), Content::menu({{"View", "Other"}, {"View", "Show Sidebar"}}))});
    EXPECT_EQ(sidebar.insert(menuPlace("Hide Sidebar"), 0), std::nullopt);
    // The Hide Sidebar pin is accepted, so the Show Sidebar pin that follows clashes with it: pins
    // are checked against pins.
    EXPECT_TRUE(
        sidebar.insert(EditorItem(UUID::random(), Content::pin({"View", "Hide Sidebar"})), 0));
    EXPECT_EQ(sidebar.insert(EditorItem(UUID::random(), Content::pin({"View", "Show Sidebar"})), 0),
              std::nullopt);
    // Empty menu places are not duplicates of each other, so two can be added.
    EXPECT_TRUE(sidebar.insert(EditorItem(UUID::random(), Content::menu({})), 0));
    EXPECT_TRUE(sidebar.insert(EditorItem(UUID::random(), Content::menu({})), 0));
}

TEST(StripEditorModel, UndoKeepsAtMostOneHundredStates) {
    auto model = appModel();
    // Odd i sets true and even i sets false, so the 101 calls alternate starting with false, and
    // each one is a real change.
    for (int i = 0; i < 101; ++i) {
        model.setAutoFill(i % 2 != 0);
    }
    // After the first change autoFill is false, after the second true, and so on.
    EXPECT_EQ(model.undoStack().size(), StripEditorModel::undoLimit);
    // Keeping the limit dropped the state before the first of the 101 changes. So a hundred undos
    // stop at the state after the first change, not at the original.
    for (int i = 0; i < 100; ++i) {
        model.undo();
    }
    EXPECT_FALSE(model.canUndo());
    EXPECT_FALSE(model.state().autoFill);  // the state after the first change
    EXPECT_TRUE(model.state().customized);
    EXPECT_EQ(model.redoStack().size(), 100u);
    // Redo replays the second change, which set autoFill to true.
    model.redo();
    EXPECT_TRUE(model.state().autoFill);
}

TEST(StripEditorModel, CoalescingMergesOneKeyInARow) {
    const UUID id = UUID::random();
    auto model = appModel({EditorItem(id, Content::menu({{"View", "Zoom"}}))});
    auto labelled = [&](const std::string& label) {
        EditorItem item = model.items()[0];
        item.label = label;
        return item;
    };
    model.setAutoFill(false);
    // Three replaces of one item under the same key merge into one step, so with setAutoFill the
    // stack holds two.
    model.replace(labelled("Z"), "label");
    model.replace(labelled("Zo"), "label");
    model.replace(labelled("Zoo"), "label");
    EXPECT_EQ(model.undoStack().size(), 2u);
    // One undo drops all three label edits together but keeps the autoFill change made before
    // them.
    model.undo();
    EXPECT_EQ(model.items()[0].label, std::nullopt);
    EXPECT_FALSE(model.state().autoFill);

    // A merging change still clears the redo history.
    model.replace(labelled("A"), "label");
    model.replace(labelled("AB"), "other");
    model.undo();
    // The undone AB change under key other is the redo that the next changes must clear.
    EXPECT_TRUE(model.canRedo());
    model.replace(labelled("AX"), "label");
    model.replace(labelled("AXY"), "label");
    EXPECT_FALSE(model.canRedo());

    // Keys A, B, A make three steps.
    auto abc = appModel({EditorItem(id, Content::menu({{"View", "Zoom"}}))});
    // Only a key equal to the one before merges, so A after B starts a new step.
    const auto before = abc.undoStack().size();
    for (const char* key : {"A", "B", "A"}) {
        EditorItem item = abc.items()[0];
        item.label = std::string(key) + "!";
        abc.replace(item, key);
    }
    EXPECT_EQ(abc.undoStack().size(), before + 3);
}

TEST(StripEditorModel, ChangesThatChangeNothingLeaveTheHistoryAlone) {
    auto model = appModel({menuPlace("A")});
    const auto action = StripEditorModel::newAction(CustomActionKind::url, model.scope());
    model.editAction(action);
    model.undo();
    ASSERT_FALSE(model.state().customized);
    // After the only edit is undone, an undo with an empty history and a redo-undo pair both land
    // on this same state.
    const auto settled = model;
    model.undo();  // nothing to undo
    model.redo();
    model.undo();
    EXPECT_EQ(model.state(), settled.state());

    auto fresh = appModel({menuPlace("A")});
    fresh.editAction(action);
    const auto afterEdit = fresh.undoStack().size();
    // Editing with an equal action changes nothing, so no step is added.
    fresh.editAction(action);
    EXPECT_EQ(fresh.undoStack().size(), afterEdit);

    // undo restores customized false; the next change sets it again.
    auto flag = appModel({menuPlace("A")});
    flag.setAutoFill(false);
    EXPECT_TRUE(flag.state().customized);
    flag.undo();
    EXPECT_FALSE(flag.state().customized);
    flag.setAutoFill(false);
    EXPECT_TRUE(flag.state().customized);
}

TEST(StripEditorModel, MoveAndDestinationShareTheGapRule) {
    auto model = appModel({menuPlace("A"), menuPlace("B"), menuPlace("C")});
    const auto start = model;
    // Moving index 1 into gap 1 or gap 2, both next to it, changes nothing. So do moves from -1 or
    // 3, outside the three places.
    model.move(1, 1);
    model.move(1, 2);
    model.move(-1, 0);
    model.move(3, 0);
    EXPECT_EQ(model, start);
    // Gap 3 is after C, so A goes last.
    model.move(0, 3);
    EXPECT_EQ(names(model), (std::vector<std::string>{"B", "C", "A"}));
    // With A taken out of index 0, two places remain, so gap 3 becomes index 2. Out-of-range
    // targets clamp: 99 to 2 and -5 to 0.
    EXPECT_EQ(StripEditorModel::destination(0, 3, 3), 2);
    EXPECT_EQ(StripEditorModel::destination(2, 0, 3), 0);
    EXPECT_EQ(StripEditorModel::destination(0, 99, 3), 2);
    EXPECT_EQ(StripEditorModel::destination(2, -5, 3), 0);
}

TEST(StripEditorModel, PerformAnswersWhetherTheStateChanged) {
    auto model = appModel({menuPlace("A"), menuPlace("B"), menuPlace("C")});
    const UUID a = model.items()[0].id;
    const UUID c = model.items()[2].id;
    // Moves off either edge and deletes of an unknown id answer false and leave no undo step.
    EXPECT_FALSE(model.perform(EditorCommand::moveLeft(a)));
    EXPECT_FALSE(model.perform(EditorCommand::moveRight(c)));
    EXPECT_FALSE(model.perform(EditorCommand::deleteItem(UUID::random())));
    EXPECT_FALSE(model.canUndo());
    EXPECT_TRUE(model.perform(EditorCommand::moveRight(a)));
    EXPECT_EQ(names(model), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_TRUE(model.perform(EditorCommand::moveLeft(c)));
    EXPECT_EQ(names(model), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_TRUE(model.perform(EditorCommand::deleteItem(c)));
    // addChip appends its new place after B and A, named after the menu command chip.
    EXPECT_TRUE(model.perform(EditorCommand::addChip(EditorChipKind::menuItem)));
    EXPECT_EQ(names(model), (std::vector<std::string>{"B", "A", "New menu command"}));

    auto everywhere = StripEditorModel(EditorScope::everywhere(), {}, {}, true, true);
    // The everywhere scope refuses a menu item chip, so perform answers false.
    EXPECT_FALSE(everywhere.perform(EditorCommand::addChip(EditorChipKind::menuItem)));
}

TEST(StripEditorModel, ChipsMakeNewCommandsThatUndoDoesNotForget) {
    auto model = appModel();
    // The chip creates both a place and a new custom action, and the place's id differs from the
    // action's.
    const auto place = model.insertChip(EditorChipKind::shortcut, 0);
    ASSERT_TRUE(place);
    const UUID actionID = *model.items()[0].actionID();
    EXPECT_NE(*place, actionID);
    // In an app scope a new action takes the app's bundle id and stays unpinned. It also has an
    // empty name and a timeout of 10.
    const CustomAction& made = model.state().actions.at(actionID);
    EXPECT_EQ(made.kind, CustomActionKind::shortcut);
    EXPECT_EQ(made.name, "");
    EXPECT_EQ(made.symbol, "square.stack.3d.up");
    EXPECT_EQ(made.bundleID, "com.example.app");
    EXPECT_FALSE(made.pinned);
    EXPECT_EQ(made.timeout(), 10);
    // With an empty name, the place is named after the action's kind.
    EXPECT_EQ(model.name(model.items()[0]), "New run shortcut");
    // Undo drops the action from the state, but createdHere still lists it.
    model.undo();
    EXPECT_TRUE(model.state().actions.empty());
    EXPECT_TRUE(model.createdHere().contains(actionID));

    // Outside any app, a new action has no bundle id and is pinned.
    const auto global =
        StripEditorModel::newAction(CustomActionKind::keystroke, EditorScope::everywhere());
    EXPECT_EQ(global.bundleID, std::nullopt);
    EXPECT_TRUE(global.pinned);
    EXPECT_EQ(global.symbol, "keyboard");
}

TEST(StripEditorModel, LinksAndExistingCommandsAreInsertedOnce) {
    const auto link = *RaycastPreset::link("confetti");
    auto app = appModel();
    // A preset link becomes a new url command counted as created here, and the same link is
    // refused a second time.
    const auto place = app.insertRaycast(link, 0);
    ASSERT_TRUE(place);
    const UUID commandID = *app.items()[0].actionID();
    EXPECT_NE(*place, commandID);
    EXPECT_TRUE(app.createdHere().contains(commandID));
    EXPECT_TRUE(app.hasLink(link.url));
    EXPECT_EQ(app.insertRaycast(link, 1), std::nullopt);

    // A link typed with blanks around it is still the same link.
    auto typed = appModel();
    auto command = StripEditorModel::newAction(CustomActionKind::url, typed.scope());
    // The payload has blanks and a newline around the url, yet hasLink still finds it. hasLink's
    // own argument is compared as given, so a leading blank misses.
    command.payload = "  " + link.url + "\n";
    command.name = "Party";
    ASSERT_TRUE(typed.insertAction(command, 0));
    EXPECT_TRUE(typed.hasLink(link.url));
    EXPECT_FALSE(typed.hasLink(" " + link.url));
    EXPECT_EQ(typed.insertAction(command, 0), std::nullopt);
    // Inserting a command that already exists does not add it to createdHere.
    EXPECT_FALSE(typed.createdHere().contains(command.id));

    auto everywhere = StripEditorModel(EditorScope::everywhere(), {}, {}, true, true);
    auto unpinned = command;
    unpinned.pinned = false;
    const auto placed = everywhere.insertAction(unpinned, 0);
    // In the everywhere scope the place id is the command id, and the inserted command is forced
    // to pinned.
    EXPECT_EQ(placed, command.id);
    EXPECT_TRUE(everywhere.state().actions.at(command.id).pinned);
    const auto linkPlace = everywhere.insertRaycast(*RaycastPreset::link("left-half"), 0);
    EXPECT_EQ(linkPlace, everywhere.items()[0].actionID());
}

TEST(StripEditorModel, KeysAndAccessibilityActions) {
    const UUID id = UUID::random();
    using K = EditorKey;
    // The first flag must be set for the arrows and clear for delete; setting the second flag
    // yields no command.
    EXPECT_EQ(EditorCommand::forKey(K::left, true, false, id), EditorCommand::moveLeft(id));
    EXPECT_EQ(EditorCommand::forKey(K::right, true, false, id), EditorCommand::moveRight(id));
    EXPECT_EQ(EditorCommand::forKey(K::deleteKey, false, false, id), EditorCommand::deleteItem(id));
    EXPECT_EQ(EditorCommand::forKey(K::deleteKey, true, false, id), std::nullopt);
    EXPECT_EQ(EditorCommand::forKey(K::left, true, true, id), std::nullopt);
    EXPECT_EQ(EditorCommand::forKey(K::right, false, false, id), std::nullopt);

    auto namesOf = [&](int index, int count) {
        std::vector<std::string> out;
        for (const auto& [name, command] : EditorCommand::accessibilityActions(id, index, count)) {
            out.push_back(name);
        }
        return out;
    };
    // Every place offers Delete. It adds Move Left when not first and Move Right when not last of
    // count.
    EXPECT_EQ(namesOf(0, 1), (std::vector<std::string>{"Delete"}));
    EXPECT_EQ(namesOf(0, 3), (std::vector<std::string>{"Move Right", "Delete"}));
    EXPECT_EQ(namesOf(2, 3), (std::vector<std::string>{"Move Left", "Delete"}));
    EXPECT_EQ(namesOf(1, 3), (std::vector<std::string>{"Move Left", "Move Right", "Delete"}));
}

TEST(StripEditorModel, NamesOfPlaces) {
    const UUID deleted = UUID::random();
    auto keys = StripEditorModel::newAction(CustomActionKind::keystroke, EditorScope::everywhere());
    auto named = StripEditorModel::newAction(CustomActionKind::url, EditorScope::everywhere());
    named.name = "  Docs  ";
    auto model = StripEditorModel(
        EditorScope::app("com.example.app", "Example"),
        {
            EditorItem(UUID::random(), Content::menu({{"File", "Open “Report.pdf”"}})),
            EditorItem(UUID::random(), Content::action(keys.id)),
            EditorItem(UUID::random(), Content::action(named.id)),
            EditorItem(UUID::random(), Content::action(deleted)),
            EditorItem(UUID::random(), Content::menu({})),
            EditorItem(UUID::random(), Content::menu({{}})),
            EditorItem(UUID::random(), Content::pin({"Window", "Move to “Desk 2”"})),
            EditorItem(UUID::random(), Content::pin({})),
            EditorItem(UUID::random(), Content::menu({{"View", "Zoom"}}), "Bigger"),
        },
        {{keys.id, keys}, {named.id, named}}, true, false);
    // Menu and pin titles stop before their quoted part, and a command's name is trimmed. An
    // unnamed action takes its kind's name and a missing one reads Deleted command. Empty menu
    // places read New menu command, an empty pin reads empty, and a label wins over the title.
    EXPECT_EQ(names(model), (std::vector<std::string>{
                                "Open", "New send keystroke", "Docs", "Deleted command",
                                "New menu command", "New menu command", "Move to", "", "Bigger"}));
}

}  // namespace
}  // namespace vz
