/*
 * Exercises EditorSuggestions against StripEditorFixture. Each test first sets up the fixture's
 * source (custom actions, app sets, global pins), its workspace or its screen width, then builds
 * an editor with make for a scope. It checks the suggestion cards, chips, help texts and empty
 * line, then adds through add or addChip and inspects the editor's items and selection. The
 * expected card order is preset slots, then launcher links, then custom commands.
 */
#include "core/editor/EditorSuggestions.hpp"

#include <gtest/gtest.h>

#include "core/commands/Keystroke.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"

namespace vz::test {
namespace {

using Strings = std::vector<std::string>;

// The id comes from UUID::nameBased on the name, so each call with the same name yields the same
// id, which lets tests rebuild expected card ids.
CustomAction command(const std::string& name, CustomActionKind kind, std::string payload,
                     std::optional<std::string> symbol = std::nullopt,
                     std::optional<std::string> bundleID = std::nullopt) {
    return CustomAction(UUID::nameBased(name), name, std::move(symbol), kind, std::move(payload),
                        std::move(bundleID), false);
}

// Reduces cards to their ids in order, so whole card lists compare as plain strings.
Strings ids(const std::vector<EditorSuggestionCard>& cards) {
    Strings out;
    for (const auto& card : cards) {
        out.push_back(card.id);
    }
    return out;
}

TEST_F(StripEditorFixture, CardsComeFromThePresetTheLinksAndTheCommandsInThatOrder) {
    // Installing Raycast is what makes its link cards appear after the preset card.
    workspace->install(RaycastPreset::bundleID, "/usr/share/applications/raycast.desktop");
    const std::string keys = Keystroke(40, 0x100, "K", std::nullopt, false).payload();
    source.actionList = {
        command("Keys", CustomActionKind::keystroke, keys),
        command("Broken Keys", CustomActionKind::keystroke, "{not json"),
        command("Run", CustomActionKind::shell, "echo", std::string("gearshape")),
        command("Other App", CustomActionKind::url, "https://example.com", std::nullopt,
                std::string("com.example.other")),
    };
    auto& editor = make(safariScope);
    // Deleting the item at index 1 takes preset slot 1 off the strip, so it comes back as the
    // "preset.1" card.
    editor.perform(EditorCommand::deleteItem(idAt(1)));

    const auto cards = EditorSuggestions::cards(editor);
    Strings expected = {"preset.1"};
    for (const auto& link : RaycastPreset::links()) {
        expected.push_back("raycast." + link.id);
    }
    // Only the first three actions are expected: the broken keystroke still gets a card, but the
    // action tied to another bundle ID does not.
    for (std::size_t i = 0; i < 3; ++i) {
        expected.push_back("custom." + source.actionList[i].id.uuidString());
    }
    ASSERT_EQ(ids(cards), expected);

    const auto slot = MenuPreset::preset(safariID)->slots[1];
    const EditorSuggestionCard& preset = cards.front();
    EXPECT_EQ(preset.title, slot.label.value_or(slot.paths.front().back()));
    EXPECT_EQ(preset.detail, MenuPreset::displayPath(slot.paths.front(), safariID));
    EXPECT_EQ(preset.payload, EditorDragPayload::presetSlot(1));
    EXPECT_EQ(cards[1].detail, "Opens in Raycast");

    // The keystroke card is third from the end, and its detail spells out the keys parsed from the
    // payload. The broken one, next, falls back to the kind's name.
    const auto* keysCard = &cards[cards.size() - 3];
    EXPECT_EQ(keysCard->detail, "Sends ⌘K") << "the view names the keys as this desktop does";
    EXPECT_EQ(keysCard->symbol, "keyboard") << "no symbol of its own: the kind's";
    EXPECT_EQ(keysCard->payload, EditorDragPayload::action(source.actionList[0].id));
    EXPECT_EQ(cards[cards.size() - 2].detail, "Send Keystroke");
    EXPECT_EQ(cards.back().detail, "Run Shell Script");
    EXPECT_EQ(cards.back().symbol, "gearshape");
    EXPECT_EQ(EditorSuggestions::cardHelp(cards.back(), false),
              "Run Shell Script. Drag into the strip, or click to add it at the end.");

    // Adding a card puts it at the end, selects it and takes it off the panel.
    const std::size_t before = editor.editor->items().size();
    // Adding appends the card's item, selects it and drops the card, so the first Raycast link
    // moves to the front.
    EditorSuggestions::add(editor, preset);
    ASSERT_EQ(editor.editor->items().size(), before + 1);
    EXPECT_EQ(editor.selection.get(), editor.editor->items().back().id);
    EXPECT_EQ(ids(EditorSuggestions::cards(editor)).front(),
              "raycast." + RaycastPreset::links()[0].id);
}

TEST_F(StripEditorFixture, TheEmptyLineSaysWhyNothingIsOffered) {
    // Every command that fits is on the strip, no preset, no launcher.
    auto& editor = make(appScope);
    ASSERT_TRUE(EditorSuggestions::cards(editor).empty());
    EXPECT_EQ(EditorSuggestions::emptyLine(editor),
              "Every suggestion is on the strip. Browse all commands for more.");

    editor.load(EditorScope::everywhere());
    EXPECT_EQ(EditorSuggestions::emptyLine(editor),
              "Pin a command from any app's strip, or create a custom command.");

    // At 120 points the app's two commands no longer both fit, so the empty line reports a full
    // strip rather than every suggestion being used.
    openScreenWidth = 120;  // too narrow for the app's two commands
    auto& narrow = make(appScope);
    EXPECT_EQ(EditorSuggestions::emptyLine(narrow),
              "The strip is full. Remove a command to make room.");

    // Six pins for every app take every place before the app's own, empty, strip.
    openScreenWidth.reset();
    // The app's own set is empty, and six global pins fill all six places ahead of it, so no cards
    // are offered and the strip reads as full.
    source.sets.store(AppSet{appID, "Editor", {}, true});
    for (const char* title : {"A", "B", "C", "D", "E", "F"}) {
        source.pinStore.globalPins.push_back({"Edit", title});
    }
    auto& pinned = make(appScope);
    ASSERT_TRUE(EditorSuggestions::cards(pinned).empty());
    EXPECT_EQ(EditorSuggestions::emptyLine(pinned),
              "The strip is full. Remove a command to make room.");
}

TEST_F(StripEditorFixture, AFullStripDisablesCardsAndChipsAndSaysSo) {
    source.actionList = {command("Docs", CustomActionKind::url, "https://example.com/docs")};
    auto& editor = make(safariScope);
    editor.perform(EditorCommand::deleteItem(idAt(0)));
    // Keystroke chips are added until isFull turns true; the item count then shows that the strip
    // caps at 24 items.
    while (!EditorSuggestions::isFull(editor)) {
        EditorSuggestions::addChip(editor, EditorChipKind::keystroke);
    }
    EXPECT_EQ(editor.editor->items().size(), 24u);
    const auto cards = EditorSuggestions::cards(editor);
    // Preset cards are dropped from a full strip, while the custom command's card remains and its
    // help reports the cap.
    ASSERT_EQ(ids(cards), Strings{"custom." + source.actionList[0].id.uuidString()})
        << "preset cards leave a full strip; the others stay, disabled";
    EXPECT_EQ(EditorSuggestions::cardHelp(cards[0], true), "The strip has 24 places, all used.");
    EXPECT_EQ(EditorSuggestions::chipHelp(EditorChipKind::link, true),
              "The strip has 24 places, all used.");
    // The editor pointer is compared before and after, showing that add and addChip leave a full
    // strip untouched.
    const auto full = editor.editor.get();
    EditorSuggestions::add(editor, cards[0]);
    EditorSuggestions::addChip(editor, EditorChipKind::app);
    EXPECT_EQ(editor.editor.get(), full) << "refused without a word";
}

TEST_F(StripEditorFixture, ChipsFollowTheScopeAndAddANewCommandAtTheEnd) {
    // The everywhere scope offers four chips with no menu item, and browseAll there opens no
    // panel.
    auto& editor = make(EditorScope::everywhere());
    const auto everywhere = EditorSuggestions::chips(editor);
    EXPECT_EQ(std::count(everywhere.begin(), everywhere.end(), EditorChipKind::menuItem), 0);
    EXPECT_EQ(everywhere.size(), 4u) << "no Shortcuts or AppleScript chips on this desktop";
    EditorSuggestions::browseAll(editor, "every app");
    EXPECT_TRUE(panels.empty()) << "every app's strip has no menus to browse";

    // In the app scope a fifth chip, for menu items, comes last; adding a link chip grows the
    // two-item strip to three and selects the new item.
    editor.load(appScope);
    const auto chips = EditorSuggestions::chips(editor);
    ASSERT_EQ(chips.size(), 5u);
    EXPECT_EQ(chips.back(), EditorChipKind::menuItem);
    EditorSuggestions::addChip(editor, EditorChipKind::link);
    EXPECT_EQ(editor.editor->items().size(), 3u);
    EXPECT_EQ(editor.selection.get(), editor.editor->items().back().id);
    EXPECT_EQ(EditorSuggestions::chipHelp(EditorChipKind::link, false),
              "Opens an http, https, mailto or Raycast link. Drag into the strip, or click to add "
              "it at the end.");
    EXPECT_EQ(EditorSuggestions::chipAccessibilityHint(EditorChipKind::shell),
              "Runs a zsh script you write, after you confirm it. Activate to add it at the end "
              "of the strip.");

    // Browsing for a named app opens exactly one panel carrying that name.
    EditorSuggestions::browseAll(editor, "Editor");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->appName, "Editor");
    EXPECT_EQ(EditorSuggestions::browseHelp("Notes"),
              "List Notes’ menu commands and add or drag one into the strip");
    EXPECT_EQ(EditorSuggestions::browseAccessibilityLabel("Mail"), "Browse all of Mail’s commands");
}

}  // namespace
}  // namespace vz::test
