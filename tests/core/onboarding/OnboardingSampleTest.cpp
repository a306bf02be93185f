/*
 * Tests the sample note shown on the sample step and the strip buttons that edit it. `SampleNote`
 * holds a title, lines, checklist and table flags, and a count. `apply` toggles a flag or starts a
 * new note. `pressedText` is asked after `apply`, so its wording follows the new state.
 * `OnboardingSample` maps a button to a command by menu and path only, maps a plain digit key to a
 * button index, and builds the starter texts.
 */
#include "core/onboarding/OnboardingSample.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Command = SampleNote::Command;

TEST(SampleNote, CommandsChangeTheNoteAndSayHow) {
    SampleNote note;
    EXPECT_EQ(note.title, "Weekend trip");
    EXPECT_EQ(note.lines, (std::vector<std::string>{"Pack a rain jacket", "Book the train",
                                                    "Water the plants"}));
    EXPECT_FALSE(note.isChecklist || note.hasTable);
    // The count starts at 1, and a new note raises it to 2.
    EXPECT_EQ(note.count, 1);
    EXPECT_EQ(note.spokenDescription(),
              "Weekend trip. Pack a rain jacket. Book the train. Water the plants");

    const SampleNote first = note;
    // pressedText reads the note after the change. A table now present gives "added"; after the
    // second press it is absent, giving "removed".
    note.apply(Command::table);
    EXPECT_EQ(OnboardingSample::pressedText(Command::table, note), "Table added.");
    note.apply(Command::table);
    EXPECT_EQ(OnboardingSample::pressedText(Command::table, note), "Table removed.");
    EXPECT_EQ(note, first) << "Table twice leaves the note as it was";

    note.apply(Command::checklist);
    EXPECT_EQ(OnboardingSample::pressedText(Command::checklist, note), "Turned into a checklist.");
    note.apply(Command::table);
    // A checklist marks the first line done and the others not done. A table is spoken last, with
    // its rows separated by semicolons.
    EXPECT_EQ(note.spokenDescription(),
              "Weekend trip. Checklist. Pack a rain jacket, done. Book the train, not done. Water "
              "the plants, not done. Table: Day, Plan; Sat, Hike; Sun, Market");

    note.apply(Command::newNote);
    EXPECT_EQ(OnboardingSample::pressedText(Command::newNote, note), "New note started.");
    // A new note clears the title, lines and both flags, and raises the count from 1 to 2.
    EXPECT_EQ(note, (SampleNote{"Untitled note", {"Start typing…"}, false, false, 2}));
    note.apply(Command::checklist);
    // A one-line checklist marks its only line done.
    EXPECT_EQ(note.spokenDescription(), "Untitled note. Checklist. Start typing…, done");
    note.apply(Command::checklist);
    EXPECT_EQ(OnboardingSample::pressedText(Command::checklist, note), "Back to plain text.");
}

TEST(OnboardingSample, ButtonsAreKnownByMenuAndPathAndKeysPressThemOnlyWhenPlain) {
    const auto& buttons = OnboardingSample::buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[1].label, "Checklist");
    EXPECT_EQ(buttons[1].symbol, "checklist");
    EXPECT_EQ(buttons[2].path, (std::vector<std::string>{"Vuviduzo Sample", "Table"}));
    EXPECT_EQ(buttons[0].menu, "Vuviduzo Sample");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Button i maps to the command at position i.
        EXPECT_EQ(OnboardingSample::command(buttons[i]), Command(OnboardingSample::commands()[i]));
    }

    StripButton relabelled = buttons[0];
    relabelled.label = "Other";
    relabelled.symbol = "star";
    // Label and symbol play no part in the match.
    EXPECT_EQ(OnboardingSample::command(relabelled), Command(Command::newNote))
        << "only the path counts";
    StripButton pinned = buttons[0];
    pinned.pin = PinScope::app;
    StripButton otherMenu = buttons[0];
    otherMenu.menu = "File";
    StripButton otherPath = buttons[0];
    otherPath.path = {"Vuviduzo Sample", "Delete"};
    // An app-pinned button, another menu or another path gives no command.
    for (const auto& b : {pinned, otherMenu, otherPath}) {
        EXPECT_EQ(OnboardingSample::command(b), std::nullopt);
    }

    struct Key {
        std::optional<std::string> key;
        bool modifiers;
        std::optional<int> index;
    };
    // Only the single digits 1 to 3 pressed without modifiers map to indexes 0 to 2. Zero, 4,
    // "12", letters, punctuation, an empty key, a missing key and any modified press all give
    // none.
    const Key keys[] = {{"1", false, 0},  {"2", false, 1},   {"3", false, 2},  {"0", false, {}},
                        {"4", false, {}}, {"12", false, {}}, {"a", false, {}}, {"-", false, {}},
                        {"1", true, {}},  {{}, false, {}},   {"", false, {}}};
    for (const auto& k : keys) {
        EXPECT_EQ(OnboardingSample::index(k.key, k.modifiers), k.index) << k.key.value_or("none");
    }
}

TEST(OnboardingSample, StarterTexts) {
    const HotKey open = HotKey::defaultHotKey();
    const HotKey search{40, HotKey::control | HotKey::option, "K"};
    // Both keys are written with their modifier symbols.
    EXPECT_EQ(OnboardingSample::hotKeyText(open, search),
              "Open the strip with ⌃⌥Space, search menus with ⌃⌥K.");
    EXPECT_EQ(OnboardingSample::cheatSheetText(CheatSheetTriggerMode::hold),
              "Hold ⌘ to see the shortcuts of the app in front.");
    EXPECT_EQ(OnboardingSample::cheatSheetText(CheatSheetTriggerMode::doubleTap),
              "Double-tap ⌘ to see the shortcuts of the app in front.");
    // With the cheat sheet off there is no text.
    EXPECT_EQ(OnboardingSample::cheatSheetText(CheatSheetTriggerMode::off), std::nullopt);

    // A named app with a nonzero count gets the defaults text. A zero count or a missing app gets
    // the generic text, which names where the strip appears.
    EXPECT_EQ(OnboardingSample::starterText("TextEdit", 3, StripPosition::top),
              "Default commands for TextEdit. Make them yours in Settings any time.");
    EXPECT_EQ(OnboardingSample::starterText("TextEdit", 0, StripPosition::top),
              "Switch to any app: its strip appears at the top of the screen.");
    EXPECT_EQ(OnboardingSample::starterText(std::nullopt, 4, StripPosition::bottom),
              "Switch to any app: its strip appears at the bottom of the screen.");
}

}  // namespace
}  // namespace vz
