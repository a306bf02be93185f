/*
 * Tests how the strip model assigns, refuses, saves, registers and restores hot keys on strip
 * buttons, and how a notch fix changes preferences. makeHotKeys gives the editor an app set with
 * two menu buttons and saves one keystroke command whose payload is ⌘⇧K, so that key clashes with
 * any button assignment. registered asks the fixture's registrar whether a key code and modifier
 * pair is currently held. Each test drives the model through setButtonHotKey, store replacement
 * with undo, or restoreButtonHotKeys, then checks the in-memory store, the written defaults and
 * the registrar together.
 */
#include "core/configuration/SettingsStore.hpp"
#include "core/editing/StripArrangeEdit.hpp"
#include "tests/core/strip/StripRunsFixture.hpp"

namespace vz::test {
namespace {

// Key code, modifiers and display text; cmdShiftK matches the sender command's keystroke, so it is
// refused as a duplicate.
const HotKey cmdShiftK{40, HotKey::command | HotKey::shift, "K"};
const HotKey cmdOptR{15, HotKey::command | HotKey::option, "R"};
const HotKey cmdOptL{37, HotKey::command | HotKey::option, "L"};
// Menu targets in the editor matching the two items of the set built in makeHotKeys.
const ButtonTarget ruler = ButtonTarget::menu(editorID, {"View", "Show Ruler"});
const ButtonTarget align = ButtonTarget::menu(editorID, {"Format", "Align Left"});

struct StripHotKeysTest : StripRunsTest {
    // A keystroke command with the same key code and modifiers as cmdShiftK; the name-based id
    // stays the same in every run, so targets can refer to it.
    CustomAction sender{UUID::nameBased("Send"), "Send", std::nullopt, CustomActionKind::keystroke,
                        Keystroke(40, HotKey::command | HotKey::shift, "K").payload()};

    // The editor's own set: Show Ruler and Align Left; a keystroke command sending ⌘⇧K.
    StripModel& makeHotKeys() {
        StripModel& m = makeRuns();
        AppSetStore sets;
        sets.store(AppSet{
            editorID,
            "Editor",
            {AppSetItem::menu({"View", "Show Ruler"}), AppSetItem::menu({"Format", "Align Left"})},
            false});
        // Saving both the sets and the command makes the two menu buttons and the command valid
        // targets for setButtonHotKey.
        m.saveAppSets(sets);
        m.saveActions({sender});
        return m;
    }
    bool registered(const HotKey& key) const {
        // Looks up by key code and modifiers only; the display text plays no part.
        return registrar.isRegistered(key.keyCode, key.modifiers);
    }
};

TEST_F(StripHotKeysTest, AssigningAKeyChecksItAndWritesTheStoreAtOnce) {
    StripModel& m = makeHotKeys();
    using Problem = ButtonHotKeyProblem;
    // A copy of ⌘⌥R with only Shift left, so it fails the modifier rule while its key code is
    // unchanged.
    HotKey shiftOnly = cmdOptR;
    shiftOnly.modifiers = HotKey::shift;
    struct Case {
        HotKey key;
        ButtonTarget target;
        Problem problem;
    };
    // The keystroke clash names the command holding the key, even when the target is that command
    // itself; the open-strip hot key and a Shift-only key name no other target.
    const std::vector<Case> refused = {
        {cmdShiftK, ruler, {Problem::sameAsKeystroke, ButtonTarget::action(sender.id)}},
        {cmdShiftK,
         ButtonTarget::action(sender.id),
         {Problem::sameAsKeystroke, ButtonTarget::action(sender.id)}},
        {m.prefs()->hotKey, ruler, {Problem::sameAsOpen, std::nullopt}},
        {shiftOnly, ruler, {Problem::noModifier, std::nullopt}},
    };
    for (const auto& c : refused) {
        // The display text labels a failing case.
        EXPECT_EQ(m.setButtonHotKey(c.key, c.target), c.problem) << c.key.displayText();
    }
    // Refusals leave the store empty and write nothing to defaults.
    EXPECT_TRUE(m.buttonHotKeys()->entries().empty());
    EXPECT_EQ(defaults.writesOf(ButtonHotKeyStore::key), 0);

    // std::nullopt means accepted; the store is written once right away, and the key is registered
    // while the editor is in front.
    EXPECT_EQ(m.setButtonHotKey(cmdOptR, ruler), std::nullopt);
    EXPECT_EQ(defaults.writesOf(ButtonHotKeyStore::key), 1) << "written at once";
    EXPECT_EQ(ButtonHotKeyStore::load(defaults).hotKey(ruler), cmdOptR);
    EXPECT_TRUE(registered(cmdOptR)) << "the editor is in front";
    EXPECT_EQ(m.setButtonHotKey(cmdOptL, align), std::nullopt);
    // Reserved keys list the open and search hot keys first, then button keys in the order they
    // were assigned.
    EXPECT_EQ(m.reservedHotKeys(),
              (std::vector{m.prefs()->hotKey, m.prefs()->searchHotKey, cmdOptR, cmdOptL}));

    // Passing no key clears the button's entry and unregisters its key.
    EXPECT_EQ(m.setButtonHotKey(std::nullopt, ruler), std::nullopt);
    EXPECT_FALSE(registered(cmdOptR));
    EXPECT_EQ(m.buttonHotKeys()->hotKey(ruler), std::nullopt);
}

// A key on a button removed from the live strip is dropped with the button; the undo puts the
// button and its key back.
TEST_F(StripHotKeysTest, UndoingARemovalRestoresTheButtonsHotKey) {
    StripModel& m = makeHotKeys();
    // The strip must show the editor's items so that arrangementSlots has a Show Ruler slot.
    showWith(editorItems());
    ASSERT_EQ(m.setButtonHotKey(cmdOptR, ruler), std::nullopt);
    const auto slots = m.arrangementSlots();
    auto at = std::find_if(slots.begin(), slots.end(),
                           [](const ArrangeSlot& s) { return s.name == "Show Ruler"; });
    ASSERT_NE(at, slots.end());
    // The remove operation takes the slot's index, which is its offset from the start of slots.
    auto edit =
        StripArrangeEdit::apply(StripArrangeEdit::Operation::remove(at - slots.begin()), slots,
                                editorID, "Editor", m.rowSources(), m.reservedHotKeys(), *process);
    ASSERT_TRUE(edit);
    // The undo record takes the row sources and button hot keys before the stores are replaced;
    // taken afterwards, it would no longer hold the ruler's key.
    const ArrangeUndo undo{m.rowSources(), edit->stores, "Removed", m.buttonHotKeys()->entries(),
                           std::nullopt};
    // Replacing the stores drops the key whose button is gone and unregisters it.
    m.replaceStores(edit->stores);
    EXPECT_EQ(m.buttonHotKeys()->hotKey(ruler), std::nullopt) << "its button is gone";
    EXPECT_FALSE(registered(cmdOptR));

    // undo gives back only the earlier stores, so the keys are restored separately; no returned
    // notice means every key came back.
    const auto before = undo.undo(m.rowSources());
    ASSERT_TRUE(before);
    m.replaceStores(*before);
    EXPECT_EQ(m.restoreButtonHotKeys(undo.hotKeys), std::nullopt);
    EXPECT_EQ(m.buttonHotKeys()->hotKey(ruler), cmdOptR);
    EXPECT_EQ(ButtonHotKeyStore::load(defaults).hotKey(ruler), cmdOptR);
    EXPECT_TRUE(registered(cmdOptR));
}

TEST_F(StripHotKeysTest, TheRestoreNoticeNamesTheFirstKeyThatDidNotComeBack) {
    StripModel& m = makeHotKeys();
    // A menu target that is not in the editor's set.
    const ButtonTarget gone = ButtonTarget::menu(editorID, {"View", "Gone"});
    // One button no longer exists (skipped), one key equals the keystroke command's, one returns.
    EXPECT_EQ(m.restoreButtonHotKeys({{gone, cmdOptL}, {ruler, cmdShiftK}, {align, cmdOptR}}),
              "Shortcut " + cmdShiftK.displayText() +
                  " for “Show Ruler” could not be restored. Set it again in Settings.");
    // Only align survives: the missing target is skipped without a notice, and the clash is the
    // key the notice names.
    EXPECT_EQ(m.buttonHotKeys()->entries(), (std::vector<ButtonHotKey>{{align, cmdOptR}}));

    // The key the system refuses to register counts as not restored too.
    m.setButtonHotKey(std::nullopt, align);
    // With the key taken in the registrar, registering align fails, so two keys fail and the
    // notice adds a count of the others.
    registrar.take(cmdOptR.keyCode, cmdOptR.modifiers);
    EXPECT_EQ(m.restoreButtonHotKeys({{ruler, cmdShiftK}, {align, cmdOptR}}),
              "Shortcut " + cmdShiftK.displayText() +
                  " for “Show Ruler” could not be restored (and 1 more). Set it again in "
                  "Settings.");
    EXPECT_EQ(m.buttonHotKeys()->hotKey(align), cmdOptR) << "the entry stays in the store";

    // A custom command's key is named by the command.
    const CustomAction other = customCommand("Other");
    m.saveAction(other);
    // The open-strip hot key is reserved, so it fails, and the notice names the command instead of
    // a menu title.
    EXPECT_EQ(m.restoreButtonHotKeys({{ButtonTarget::action(other.id), m.prefs()->hotKey}}),
              "Shortcut " + m.prefs()->hotKey.displayText() +
                  " for “Other” could not be restored. Set it again in Settings.");
}

TEST_F(StripHotKeysTest, ANotchFixChangesSavesAndAnnouncesThePreference) {
    // The plain runs model is enough, since only preferences are checked.
    StripModel& m = makeRuns();
    std::vector<std::pair<std::string, int>> announced;
    m.onAnnouncement = [&](const std::string& text, int priority) {
        announced.emplace_back(text, priority);
    };
    EXPECT_EQ(m.notchNotice(), std::nullopt) << "no notch app runs";

    // shortcutOnly turns off hover opening but leaves the strip at the top; the change is saved to
    // defaults.
    m.applyNotchFix(NotchAppFix::shortcutOnly);
    EXPECT_FALSE(m.prefs()->hoverToOpen);
    EXPECT_EQ(m.prefs()->stripPosition, StripPosition::top);
    EXPECT_FALSE(SettingsStore::load(defaults).hoverToOpen);

    // bottom moves the strip and saves the new position.
    m.applyNotchFix(NotchAppFix::bottom);
    EXPECT_EQ(m.prefs()->stripPosition, StripPosition::bottom);
    EXPECT_EQ(SettingsStore::load(defaults).stripPosition, StripPosition::bottom);
    // Each fix announces one message at priority 90, in the order the fixes were applied.
    EXPECT_EQ(announced,
              (std::vector<std::pair<std::string, int>>{
                  {"Opening from the notch turned off. You can change this in Settings.", 90},
                  {"Strip moved to the bottom. You can change this in Settings.", 90}}));
}

}  // namespace
}  // namespace vz::test
