/*
 * Tests the inspector's edit helpers against a strip editor built by the shared fixture. Each test
 * makes the controller, adds a custom command with addCommand, calls an InspectorEdits setter,
 * then reads the result back from the editor state, the undo stack or the fixture's stored action
 * list. Repeated typing in one field folds into a single undo step keyed by the command id and
 * field name, while a different field opens a new step. Other tests fix how names, labels, symbols
 * and payloads are cleaned, how show-in and menu paths are written, that a late recording on a
 * removed command is ignored, and what InspectorSelection reports for each kind of place.
 */
#include <gtest/gtest.h>

#include "core/editor/InspectorEdits.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"

namespace vz::test {
namespace {

// Helpers shared by the tests below; make() must run first, because they reach through controller.
struct InspectorEditsTest : StripEditorFixture {
    // Adds a custom command at the end of the edited strip and selects it; answers its id.
    UUID addCommand(CustomActionKind kind, std::string name, std::string payload) {
        // The symbol and bundle id start empty and the command starts unpinned, matching the
        // argument order used by link() in the controller tests.
        CustomAction action(UUID::random(), std::move(name), std::nullopt, kind, std::move(payload),
                            std::nullopt, false);
        controller->edit([&](StripEditorModel& model) {
            // Inserting at an index equal to the current item count appends the command after
            // every seeded place.
            model.insertAction(action, static_cast<int>(model.items().size()));
        });
        // The strip place wrapping the command has its own id, separate from the action id
        // returned below: setSymbol and setLabel take the place id, the other setters take the
        // action id.
        controller->selection.set(controller->editor->items().back().id);
        return action.id;
    }
    const CustomAction& stored(const UUID& id) const {
        // at() throws if the id is absent, so a test that removes the command must not read it
        // back through this helper.
        return controller->editor->state().actions.at(id);
    }
    // The undo stack depth serves as a step counter: each test compares it with a value taken
    // after setup, so the insertion step is not counted.
    std::size_t steps() const { return controller->editor->undoStack().size(); }
};

TEST_F(InspectorEditsTest, TypingInOneFieldIsOneUndoStepAndAnotherFieldStartsAnother) {
    make();
    const UUID id = addCommand(CustomActionKind::url, "Docs", "https://example.com");
    const UUID item = controller->editor->items().back().id;
    // Taken after addCommand, so the count below measures only the inspector's own edits.
    const std::size_t before = steps();

    // Each call extends the previous text by one letter, as keystrokes in a field would.
    for (const char* typed : {"s", "st", "sta", "star"}) {
        InspectorEdits::setSymbol(*controller, item, typed);
    }
    EXPECT_EQ(stored(id).symbol, "star");
    // The four symbol edits share one coalesce key, so they fold into a single step that ends
    // holding "star".
    EXPECT_EQ(steps(), before + 1) << "four letters, one step";
    for (const char* typed : {"D", "Do", "Doc"}) {
        InspectorEdits::setName(*controller, id, typed);
    }
    EXPECT_EQ(steps(), before + 2) << "another field, another step";
    // The key is the command's uuid string with the field suffix appended, so the same field on
    // another command never merges with this one.
    EXPECT_EQ(InspectorEdits::coalesceKey(id, ".name"), id.uuidString() + ".name");

    // Undo rolls back only the newest step, the name edits, so the name returns to "Docs" while
    // the folded symbol step keeps "star".
    controller->undo();
    EXPECT_EQ(stored(id).name, "Docs");
    EXPECT_EQ(stored(id).symbol, "star");
    EXPECT_EQ(source.actionList.back().name, "Docs") << "every edit reaches the stores";
}

TEST_F(InspectorEditsTest, NamesLabelsAndSymbolsAreCleanedAsTheirFieldsSay) {
    make();
    const UUID id = addCommand(CustomActionKind::url, "Docs", "https://example.com");
    // The input is 30 characters: two spaces followed by 28 more. The stored name is its first 24,
    // and the leading spaces are kept because names are not trimmed.
    InspectorEdits::setName(*controller, id, "  a name of thirty characters!");
    EXPECT_EQ(stored(id).name, "  a name of thirty chara") << "24 characters, not trimmed";

    const UUID command = controller->editor->items().back().id;
    // A command's symbol is trimmed at both ends, the tab included, but its inner space survives.
    InspectorEdits::setSymbol(*controller, command, "  star fill\t");
    EXPECT_EQ(stored(id).symbol, "star fill") << "a command keeps an inner space";

    // idAt(0) is the first seeded place, a menu command titled "Insert Table".
    const UUID menu = idAt(0);
    // The newline becomes a single space and the ends are trimmed, so the label stays on one line.
    InspectorEdits::setLabel(*controller, menu, "  Two\nlines ");
    EXPECT_EQ(controller->editor->items().front().label, "Two lines");
    // A label of only spaces is stored as no label rather than as an empty string.
    InspectorEdits::setLabel(*controller, menu, "   ");
    EXPECT_EQ(controller->editor->items().front().label, std::nullopt);
    // A menu place ends with no symbol when given a name containing a space, unlike a command
    // place.
    InspectorEdits::setSymbol(*controller, menu, "star fill");
    EXPECT_EQ(controller->editor->items().front().symbol, std::nullopt)
        << "a menu place takes no symbol with a space";
    InspectorEdits::setSymbol(*controller, menu, " star ");
    EXPECT_EQ(controller->editor->items().front().symbol, "star");
}

TEST_F(InspectorEditsTest, ShowInAndTheMenuPathAreChoicesOfTheirOwn) {
    make();
    const UUID id = addCommand(CustomActionKind::url, "Docs", "https://example.com");
    const std::size_t before = steps();
    // true means every app: the bundle id is cleared and the command is pinned.
    InspectorEdits::setShowIn(*controller, id, true);
    EXPECT_EQ(stored(id).bundleID, std::nullopt);
    EXPECT_TRUE(stored(id).pinned);
    // false ties the command to the fixture's app id; the pinned flag set a moment ago is left
    // alone.
    InspectorEdits::setShowIn(*controller, id, false);
    EXPECT_EQ(stored(id).bundleID, appID);
    EXPECT_TRUE(stored(id).pinned) << "the app option leaves it pinned";
    // Each show-in change is its own undo step, even on the same command.
    EXPECT_EQ(steps(), before + 2);

    const UUID menu = idAt(0);
    // The place is first given two menu paths so the setter below can be seen to replace them
    // rather than append.
    controller->edit([&](StripEditorModel& model) {
        EditorItem item = model.items().front();
        item.content = EditorItem::Content::menu({{"Insert", "Insert Table"}, {"Table", "New"}});
        model.replace(item);
    });
    InspectorEdits::setMenuPath(*controller, menu, {"Format", "Font", "Bold"});
    const auto paths = controller->editor->items().front().menuPaths();
    ASSERT_TRUE(paths);
    // Only the one new path remains; both earlier paths are gone.
    EXPECT_EQ(*paths, (std::vector<EditorItem::Path>{{"Format", "Font", "Bold"}}));
}

TEST_F(InspectorEditsTest, ThePayloadIsStoredTrimmedButTheFieldKeepsASpaceBeingTyped) {
    make();
    const UUID id = addCommand(CustomActionKind::shortcut, "GIF", "");
    const std::size_t before = steps();
    // field models the text shown in the inspector, which the loop keeps in step with the stored
    // payload.
    std::string field;
    // Typing "Make GIF" one key at a time into a field that follows the stored payload.
    for (char key : std::string("Make GIF")) {
        // The field is sent whole after each key, so "Make GIF" arrives as eight growing strings.
        field += key;
        InspectorEdits::setPayload(*controller, id, field);
        // With focus held, shown answers nullopt when the field differs from the stored payload
        // only by trimming. After the space key, for example, "Make " is kept on screen even
        // though "Make" is stored.
        if (auto shown =
                PayloadField::shown(CustomActionKind::shortcut, field, stored(id).payload, true)) {
            field = *shown;
        }
    }
    EXPECT_EQ(field, "Make GIF");
    EXPECT_EQ(stored(id).payload, "Make GIF");
    // All eight payload edits share one coalesce key, so they form one step.
    EXPECT_EQ(steps(), before + 1) << "one field, one step";

    // A trailing space is stored trimmed at once, and leaves the field when the focus does.
    InspectorEdits::setPayload(*controller, id, "Make GIF ");
    // The shortcut payload is trimmed before storing, whatever the field shows.
    EXPECT_EQ(stored(id).payload, "Make GIF");
    // Focused, and the field differs only by a trailing space: nullopt, so the typed space stays
    // visible.
    EXPECT_EQ(PayloadField::shown(CustomActionKind::shortcut, "Make GIF ", "Make GIF", true),
              std::nullopt);
    // Once focus is gone, the field falls back to the stored, trimmed value.
    EXPECT_EQ(PayloadField::shown(CustomActionKind::shortcut, "Make GIF ", "Make GIF", false),
              "Make GIF");
    // A change made elsewhere (undo) shows even while the field has the focus.
    EXPECT_EQ(PayloadField::shown(CustomActionKind::shortcut, "Make GIF", "Make", true), "Make");

    // A shell command is the contrasting kind: its payload is stored as typed.
    const UUID script = addCommand(CustomActionKind::shell, "Build", "");
    InspectorEdits::setPayload(*controller, script, "make all \n");
    EXPECT_EQ(stored(script).payload, "make all \n") << "a script keeps its spaces";
}

TEST_F(InspectorEditsTest, TimeLimitKeysAndAppAreWrittenAsTheSheetWritesThem) {
    make();
    const UUID id = addCommand(CustomActionKind::shell, "Build", "make");
    // Each pair is the value set and the value then stored: 75 becomes 60 and 0.5 becomes 1, so
    // the limit is held between 1 and 60. NaN yields 10, not the previous value of 1.
    for (const auto& [set, kept] : std::vector<std::pair<double, double>>{
             {75, 60}, {0.5, 1}, {std::numeric_limits<double>::quiet_NaN(), 10}}) {
        InspectorEdits::setTimeout(*controller, id, set);
        // Streaming set labels a failure with the input that caused it.
        EXPECT_EQ(stored(id).timeout(), kept) << set;
    }

    // A keystroke command with neither name nor keys, so recording can fill in both.
    const UUID keys = addCommand(CustomActionKind::keystroke, "", "");
    const std::size_t before = steps();
    InspectorEdits::recordKeys(*controller, keys, Keystroke(12, HotKey::command, "Q"), true);
    // With the name empty, recording also writes the key's display text as the name, and both
    // changes land in one step.
    EXPECT_EQ(stored(keys).name, "⌘Q") << "an empty name takes the keys, in the same step";
    EXPECT_EQ(steps(), before + 1);
    InspectorEdits::setEventTap(*controller, keys, false);
    // The payload is stored in a form that Keystroke::parse reads back, so the event-tap flag can
    // be checked on the parsed keys.
    EXPECT_FALSE(Keystroke::parse(stored(keys).payload)->viaEventTap());
    EXPECT_EQ(steps(), before + 2);

    const UUID app = addCommand(CustomActionKind::app, "", "");
    // The first string becomes the payload; the second becomes the name, with its newline turned
    // into a space.
    InspectorEdits::chooseApp(*controller, app, "gnumeric", "Gnumeric\nSpreadsheet");
    EXPECT_EQ(stored(app).payload, "gnumeric");
    EXPECT_EQ(stored(app).name, "Gnumeric Spreadsheet") << "the app's name, on one line";

    // A command removed meanwhile: a late recording changes nothing.
    controller->perform(EditorCommand::deleteItem(controller->editor->items().back().id));
    // The model as it stands before the late call; equality afterwards shows the call made no
    // edit.
    const auto model = controller->editor.get();
    InspectorEdits::recordKeys(*controller, app, Keystroke(12, HotKey::command, "Q"), false);
    EXPECT_EQ(controller->editor.get(), model);
}

TEST_F(InspectorEditsTest, TheSelectionTellsTheKindOfPlace) {
    make();
    // With no selection there is no inspector subject.
    EXPECT_FALSE(InspectorSelection::of(*controller)) << "nothing selected";
    controller->selection.set(UUID::random());
    // A random id matches no place on the strip, so there is still no subject.
    EXPECT_FALSE(InspectorSelection::of(*controller)) << "a selection that names no place";

    // Selecting the first seeded place yields a menu-kind subject named after its menu title.
    controller->selection.set(idAt(0));
    auto menu = InspectorSelection::of(*controller);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->kind, InspectorSelection::Kind::menu);
    EXPECT_EQ(menu->sectionTitle(), "Menu command");
    EXPECT_EQ(menu->name, "Insert Table");

    // addCommand also selects the new place, so the next lookup reports it.
    addCommand(CustomActionKind::keystroke, "", "");
    auto command = InspectorSelection::of(*controller);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->kind, InspectorSelection::Kind::action);
    EXPECT_EQ(command->sectionTitle(), "Send Keystroke");
    // problem is set because the keystroke command has no keys recorded yet.
    EXPECT_TRUE(command->problem) << "a command without keys is not finished";
}

}  // namespace
}  // namespace vz::test
