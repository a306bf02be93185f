/*
 * Tests the settings recorder for the two hot-key slots and for command buttons, driven through
 * the simulated key monitor, registrar and hot-key centre of the fixture. Starting a recording
 * pauses every registered hot key and installs one key monitor and one observer. Each key press
 * the monitor passes on is checked: a refused key beeps and sets a warning while recording goes
 * on, and an accepted key is stored in the preferences and registered. Escape, a second click,
 * leaving the page or losing the window all end the recording and give the hot keys back.
 * Restoring the defaults, the 32-command cap and tear-down while recording are covered too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/configuration/SettingsStore.hpp"
#include "core/search/MenuSearch.hpp"
#include "tests/core/settings/ShortcutSettingsFixture.hpp"

namespace vz::test {
namespace {

using Slot = HotKeyCenter::Slot;
using Flag = Keys::EventFlag;
using KeyDown = LocalKeyMonitor::KeyDown;

// Raw key codes handed to the simulated monitor and registrar. Each HotKey below pairs one with
// modifiers and the label that the warning texts show, such as "T" in "⌥⌘T".
constexpr std::uint16_t keyT = 17;
constexpr std::uint16_t keyF = 3;
constexpr std::uint16_t keyR = 15;
constexpr std::uint16_t key3 = 20;
// The same id is given to toggleRecording and to every press, so resignKey on it is what ends a
// recording in the losing-the-window cases.
constexpr LocalKeyMonitor::WindowID settingsWindow = 7;

const HotKey cmdOptT{keyT, HotKey::command | HotKey::option, "T"};
const HotKey cmdOptF{keyF, HotKey::command | HotKey::option, "F"};
const HotKey commandButtonKey{keyR, HotKey::command | HotKey::option, "R"};
// The two defaults: the first test shows that the preferences start with ctrlOptSpace on the
// toggle slot and ctrlOptK on search.
const HotKey ctrlOptK = MenuSearch::hotKey();
const HotKey ctrlOptSpace = HotKey::defaultHotKey();

// Builds a key-down in the settings window, with the third field left empty.
KeyDown press(std::uint16_t keyCode, std::uint64_t flags) {
    return KeyDown{keyCode, flags, std::nullopt, settingsWindow};
}
// Turns the key's modifiers into event flags, so the press matches the stored HotKey exactly.
KeyDown press(const HotKey& key) {
    return press(static_cast<std::uint16_t>(key.keyCode),
                 Keys::eventFlagsOfModifiers(key.modifiers));
}

// Adds custom commands and small lookups of warnings and registration on top of the fixture.
struct ShortcutSettingsTest : ShortcutSettingsFixture {
    std::vector<CustomAction> commands;

    // Custom commands for every app, "Command 1" …, each able to take a key.
    void addCommands(int count) {
        for (int i = 1; i <= count; ++i) {
            commands.push_back(customCommand("Command " + std::to_string(i)));
        }
        // Saving the commands lets their ids be used as button targets for hot keys.
        model->saveActions(commands);
    }
    // Numbers start at 1, so command(1) is commands[0]. at() throws for a number past the count.
    ButtonTarget command(int number) const {
        return ButtonTarget::action(commands.at(static_cast<std::size_t>(number - 1)).id);
    }
    // Changes both keys in the preferences and re-registers the centre to match, without going
    // through the recorder.
    void setPrefs(const HotKey& toggle, const HotKey& search) {
        StripPreferences prefs = model->prefs().get();
        prefs.hotKey = toggle;
        prefs.searchHotKey = search;
        model->setPrefs(prefs);
        // Through keys neither slot holds, so that the slots can swap theirs.
        center.registerSlot(Slot::toggle, HotKey{Keys::Code::f13, HotKey::command, "F13"});
        center.registerSlot(Slot::search, HotKey{Keys::Code::f14, HotKey::command, "F14"});
        // Example: toggle ctrlOptK with search ctrlOptSpace. Search first moves to F14 and lets go
        // of ctrlOptK, so toggle can take it here.
        center.registerSlot(Slot::toggle, toggle);
        center.registerSlot(Slot::search, search);
    }
    // Gives nullopt when the slot has no entry in the warnings map.
    std::optional<std::string> warning(Slot slot) const {
        const auto& all = settings->warnings.get();
        auto found = all.find(slot);
        return found == all.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<std::string> warning(const ButtonTarget& target) const {
        const auto& all = settings->buttonWarnings.get();
        auto found = all.find(target);
        return found == all.end() ? std::nullopt : std::optional(found->second);
    }
    // Asks the simulated registrar whether this key code and modifier pair is held. The label
    // plays no part.
    bool registered(const HotKey& key) const {
        return registrar.isRegistered(key.keyCode, key.modifiers);
    }
    // Recording and its key monitor go together, as do the paused hot keys.
    void expectRecording(bool recording) {
        // The recorder's flag, a single monitor and the centre's pause must all agree. A leftover
        // monitor or a centre left suspended fails here.
        EXPECT_EQ(settings->isMonitoring(), recording);
        EXPECT_EQ(keys.monitorCount(), recording ? 1u : 0u);
        EXPECT_EQ(center.isSuspended(), recording);
    }
};

// Recording pauses all hot keys. Escape alone, even with Caps Lock, stops it unchanged and without
// a beep. A second click stops it too, and any other modifier makes Escape a key to record.
TEST_F(ShortcutSettingsTest, EscapeAloneStopsRecordingAndAClickOnTheSameRecorderToo) {
    settings->toggleRecording(Slot::toggle, settingsWindow);
    EXPECT_EQ(settings->recording.get(), Slot::toggle);
    expectRecording(true);
    // The centre is suspended, so even the untouched toggle key is not held by the registrar.
    EXPECT_FALSE(registered(ctrlOptSpace)) << "every hot key is paused while recording";
    EXPECT_EQ(keys.observerCount(), 1u);

    // A true return means the monitor consumed the press. Caps Lock does not turn Escape into
    // another key.
    EXPECT_TRUE(keys.press(press(Keys::Code::escape, Flag::capsLock))) << "swallowed";
    EXPECT_EQ(settings->recording.get(), std::nullopt);
    expectRecording(false);
    EXPECT_EQ(keys.observerCount(), 0u);
    EXPECT_EQ(model->prefs()->hotKey, ctrlOptSpace);
    EXPECT_TRUE(registered(ctrlOptSpace) && registered(ctrlOptK));
    EXPECT_EQ(beeps, 0);
    // With the monitor removed, nothing takes the press any more.
    EXPECT_FALSE(keys.press(press(keyT, Flag::command))) << "no longer taken";

    // The first call starts recording and the second, on the same slot, ends it. No window id is
    // needed for either.
    settings->toggleRecording(Slot::search, std::nullopt);
    settings->toggleRecording(Slot::search, std::nullopt);
    EXPECT_EQ(settings->recording.get(), std::nullopt);
    expectRecording(false);
    EXPECT_EQ(model->prefs()->searchHotKey, ctrlOptK);

    // Control-Escape is a key like any other.
    settings->toggleRecording(Slot::search, std::nullopt);
    // Control-Escape is accepted like an ordinary key, so it is stored and the recording ends.
    keys.press(press(Keys::Code::escape, Flag::control));
    EXPECT_EQ(model->prefs()->searchHotKey, (HotKey{Keys::Code::escape, HotKey::control, "Esc"}));
    expectRecording(false);
}

// A refused key is told while its recording goes on; however the recording ends, the refusal
// goes with it (nothing was changed).
TEST_F(ShortcutSettingsTest, AConflictBeepsShowsItsTextWhileRecordingGoesOn) {
    // Gives command 1 commandButtonKey, so recording that key into a slot clashes with a command.
    addCommands(1);
    ASSERT_EQ(model->setButtonHotKey(commandButtonKey, command(1)), std::nullopt);
    // The four ways a recording can end: Escape, clicking the same recorder, leaving the page and
    // the window losing key status.
    const std::function<void(Slot)> escape = [this](Slot) {
        keys.press(press(Keys::Code::escape, 0));
    };
    const std::function<void(Slot)> clickAgain = [this](Slot slot) {
        settings->toggleRecording(slot, settingsWindow);
    };
    const std::function<void(Slot)> leaveThePage = [this](Slot) { settings->stopRecording(); };
    const std::function<void(Slot)> loseTheWindow = [this](Slot) {
        keys.resignKey(settingsWindow);
    };
    struct Case {
        Slot slot;
        KeyDown key;
        std::string text;
        std::function<void(Slot)> end;
    };
    // Each case pairs one kind of refusal with one way of ending, so every refusal text is also
    // checked against every kind of ending.
    const std::vector<Case> cases = {
        {Slot::toggle, press(Keys::Code::k, Flag::shift),
         "Add ⌘, ⌥ or ⌃ so the shortcut cannot take ordinary typing.", escape},
        {Slot::search, press(ctrlOptSpace), "⌃⌥Space is already Vuviduzo's other shortcut.",
         clickAgain},
        {Slot::toggle, press(Keys::Code::space, Flag::command),
         "⌘Space is a desktop shortcut (your desktop's keyboard shortcut settings). Pick "
         "another, or turn that one off first.",
         leaveThePage},
        // Caps Lock does not make it another key.
        {Slot::search, press(keyR, Flag::command | Flag::option | Flag::capsLock),
         "⌥⌘R is already the shortcut of “Command 1”.", loseTheWindow},
    };
    // For each case: start recording, press the refused key, then expect one beep, the text and
    // recording still on. After the ending, expect no monitor and no warning.
    for (const auto& c : cases) {
        settings->toggleRecording(c.slot, settingsWindow);
        const int before = beeps;
        EXPECT_TRUE(keys.press(c.key));
        EXPECT_EQ(warning(c.slot), c.text);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_EQ(settings->recording.get(), c.slot) << "recording goes on";
        expectRecording(true);
        c.end(c.slot);
        expectRecording(false);
        EXPECT_EQ(warning(c.slot), std::nullopt) << c.text;
    }
    // No refused key ever reached the preferences.
    EXPECT_EQ(model->prefs()->hotKey, ctrlOptSpace);
    EXPECT_EQ(model->prefs()->searchHotKey, ctrlOptK);

    // Recording the slot again starts without its old warning.
    settings->toggleRecording(Slot::search, settingsWindow);
    // The warning left over from the last case is not shown when a recording starts.
    EXPECT_EQ(warning(Slot::search), std::nullopt);
}

// The accepted key ends the recording, goes to the preferences and the store, replaces the old
// registration and clears the warnings.
TEST_F(ShortcutSettingsTest, AnAcceptedKeyIsRegisteredAndStoredInThePreferences) {
    settings->toggleRecording(Slot::toggle, settingsWindow);
    ASSERT_TRUE(keys.press(press(keyT, Flag::command | Flag::option)));

    EXPECT_EQ(settings->recording.get(), std::nullopt);
    expectRecording(false);
    EXPECT_EQ(model->prefs()->hotKey, cmdOptT);
    // Loading again from the defaults proves the key was written, not only held in memory.
    EXPECT_EQ(SettingsStore::load(defaults).hotKey, cmdOptT) << "saved";
    EXPECT_EQ(center.toggleKey(), cmdOptT);
    EXPECT_TRUE(registered(cmdOptT));
    // The centre lets go of the toggle slot's previous key, while search's key stays held.
    EXPECT_FALSE(registered(ctrlOptSpace)) << "the old key is let go";
    EXPECT_TRUE(registered(ctrlOptK));
    EXPECT_TRUE(settings->warnings->empty());
    EXPECT_EQ(beeps, 0);
    // A changed toggle key means the page no longer counts as using the defaults.
    EXPECT_FALSE(settings->usesDefaults());
}

// registrar.take makes ⌥⌘T unavailable, as if another program held it.
TEST_F(ShortcutSettingsTest, ARefusedRegistrationKeepsTheOldKey) {
    registrar.take(cmdOptT.keyCode, cmdOptT.modifiers);
    settings->toggleRecording(Slot::toggle, settingsWindow);
    // A key refused first is no part of what the recording ends with.
    keys.press(press(ctrlOptK));
    // The registrar refuses ⌥⌘T, yet the recording still ends. The old key goes back to the
    // preferences, the centre and the registrar.
    keys.press(press(cmdOptT));

    expectRecording(false);
    EXPECT_EQ(model->prefs()->hotKey, ctrlOptSpace);
    EXPECT_EQ(center.toggleKey(), ctrlOptSpace);
    EXPECT_TRUE(registered(ctrlOptSpace));
    EXPECT_EQ(warning(Slot::toggle),
              "⌥⌘T could not be registered; another app probably uses it. The previous shortcut is "
              "still active.");
}

// Both the old key and the new one are taken during recording, so the refusal is reported after a
// lost-key text for the old key.
TEST_F(ShortcutSettingsTest, AKeyThatDoesNotComeBackIsReportedWithTheRefusalThatFollows) {
    settings->toggleRecording(Slot::toggle, settingsWindow);
    // While recording another app takes the old key and the new one.
    registrar.take(ctrlOptSpace.keyCode, ctrlOptSpace.modifiers);
    registrar.take(cmdOptT.keyCode, cmdOptT.modifiers);
    keys.press(press(cmdOptT));

    const std::string lost =
        "⌃⌥Space stopped working: the desktop did not give it back. Record it again here, or "
        "choose "
        "another one.";
    const std::string refused =
        "⌥⌘T could not be registered; another app probably uses it. The previous shortcut is "
        "still active.";
    // The two texts are joined with one space, the lost-key text first.
    EXPECT_EQ(warning(Slot::toggle), lost + " " + refused);
    EXPECT_EQ(model->prefs()->hotKey, ctrlOptSpace);
    // The centre reports the toggle slot as having no working key.
    EXPECT_EQ(center.lostSlots(), std::vector{Slot::toggle});

    // Escape while the search key is lost leaves only the lost-key text.
    registrar.giveBack(ctrlOptSpace.keyCode, ctrlOptSpace.modifiers);
    center.registerSlot(Slot::toggle, ctrlOptSpace);
    settings->toggleRecording(Slot::toggle, settingsWindow);
    registrar.take(ctrlOptK.keyCode, ctrlOptK.modifiers);
    // Escape resumes the centre. Search's key is now taken, so search gets the lost-key text and
    // toggle gets none.
    keys.press(press(Keys::Code::escape, 0));
    EXPECT_EQ(
        warning(Slot::search),
        "⌃⌥K stopped working: the desktop did not give it back. Record it again here, or choose "
        "another one.");
    EXPECT_EQ(warning(Slot::toggle), std::nullopt);
}

// A command button's recording refuses keys held by either slot or by another command, stores
// system keys with a note, keeps the old key on a registrar refusal and can be cleared.
TEST_F(ShortcutSettingsTest, CommandKeysAreCheckedRegisteredAndStored) {
    addCommands(3);
    // Command 2 holds ⌥⌘R, so recording it for command 1 clashes.
    ASSERT_EQ(model->setButtonHotKey(commandButtonKey, command(2)), std::nullopt);
    struct Refusal {
        KeyDown key;
        std::string text;
    };
    // Refusals the user can correct by typing another key.
    const std::vector<Refusal> refusals = {
        {press(Keys::Code::k, Flag::shift),
         "Add ⌘, ⌥ or ⌃ so the shortcut cannot take ordinary typing."},
        {press(ctrlOptSpace), "⌃⌥Space already shows or hides the strip."},
        {press(ctrlOptK), "⌃⌥K already opens the menu search."},
        {press(commandButtonKey), "⌥⌘R is already the shortcut of “Command 2”."},
    };
    settings->toggleRecording(command(1), settingsWindow);
    // All four refusals happen within one recording of command 1. Each one beeps and replaces the
    // warning.
    for (const auto& r : refusals) {
        const int before = beeps;
        keys.press(r.key);
        EXPECT_EQ(warning(command(1)), r.text);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_EQ(settings->recordingButton.get(), command(1)) << "recording goes on";
    }

    // A key the system also uses is stored, with a note that it may not fire.
    const HotKey shiftCmd3{key3, HotKey::shift | HotKey::command, "3"};
    // This key is in the simulated system shortcut table, yet for a command it is stored, with a
    // note rather than a refusal.
    keys.press(press(shiftCmd3));
    expectRecording(false);
    EXPECT_EQ(model->buttonHotKeys()->hotKey(command(1)), shiftCmd3);
    EXPECT_EQ(warning(command(1)),
              "⇧⌘3 is also a desktop shortcut. Vuviduzo's may not fire while that one is on (your "
              "desktop's keyboard shortcut settings).");

    // A key the registrar refuses is not stored; the old one stays.
    registrar.take(cmdOptF.keyCode, cmdOptF.modifiers);
    settings->toggleRecording(command(1), settingsWindow);
    // Starting a new recording drops the note left by the last one.
    EXPECT_EQ(warning(command(1)), std::nullopt) << "cleared when recording starts";
    keys.press(press(cmdOptF));
    expectRecording(false);
    EXPECT_EQ(model->buttonHotKeys()->hotKey(command(1)), shiftCmd3);
    EXPECT_EQ(warning(command(1)),
              "⌥⌘F could not be registered; another app probably uses it. The previous shortcut is "
              "still active.");

    // A plain key is taken and the warning goes.
    settings->toggleRecording(command(3), settingsWindow);
    // Any command may take ⌥⌘T, since nothing else holds it.
    keys.press(press(cmdOptT));
    EXPECT_EQ(model->buttonHotKeys()->hotKey(command(3)), cmdOptT);
    EXPECT_EQ(warning(command(3)), std::nullopt);

    // Clearing removes the key and its warning.
    settings->clear(command(1));
    EXPECT_EQ(model->buttonHotKeys()->hotKey(command(1)), std::nullopt);
    EXPECT_EQ(warning(command(1)), std::nullopt);
}

// With 32 commands holding keys, a 33rd is refused. Unlike the other refusals, this one ends the
// recording.
TEST_F(ShortcutSettingsTest, AKeyForTheThirtyThirdCommandIsRefusedAndEndsRecording) {
    addCommands(33);
    for (int i = 1; i <= 32; ++i) {
        // Key codes 0 to 31 with ⌘⌃ give 32 distinct keys, so only the cap can refuse the 33rd.
        const HotKey key{static_cast<std::uint32_t>(i - 1), HotKey::command | HotKey::control, "k"};
        ASSERT_EQ(model->setButtonHotKey(key, command(i)), std::nullopt) << i;
    }
    settings->toggleRecording(command(33), settingsWindow);
    keys.press(press(cmdOptT));
    // A single beep, and the warning stays after the recording has ended.
    EXPECT_EQ(warning(command(33)), "Up to 32 commands can have a shortcut. Clear one first.");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(settings->recordingButton.get(), std::nullopt);
    expectRecording(false);
    EXPECT_EQ(model->buttonHotKeys()->hotKey(command(33)), std::nullopt);
}

// Only one recording runs at a time. Starting another drops the first one's warning and keeps a
// single monitor, and resignKey ends it.
TEST_F(ShortcutSettingsTest, StartingAnotherRecordingOrLosingTheWindowEndsTheFirst) {
    addCommands(1);
    settings->toggleRecording(command(1), settingsWindow);
    keys.press(press(ctrlOptK));
    ASSERT_TRUE(warning(command(1)));

    // Switching from a command to a slot moves the recording without a second monitor or observer.
    settings->toggleRecording(Slot::search, settingsWindow);
    EXPECT_EQ(settings->recordingButton.get(), std::nullopt);
    EXPECT_EQ(settings->recording.get(), Slot::search);
    EXPECT_FALSE(warning(command(1))) << "the refusal ended with the command's recording";
    expectRecording(true);
    EXPECT_EQ(keys.observerCount(), 1u);

    keys.resignKey(settingsWindow);
    EXPECT_EQ(settings->recording.get(), std::nullopt);
    expectRecording(false);
    EXPECT_TRUE(registered(ctrlOptSpace) && registered(ctrlOptK));

    // Stopping while idle leaves the centre alone.
    center.suspend();
    settings->stopRecording();
    EXPECT_TRUE(center.isSuspended());
    // Resumes the centre so that it is not left suspended after the test.
    center.resume();
}

// restoreDefaults ends any recording and tries to put back both default keys. A slot blocked by
// the other's current key keeps its key and gets a warning.
TEST_F(ShortcutSettingsTest, RestoringTheDefaultsFreesTheStripKeyFirstWhenSearchHoldsIt) {
    struct Case {
        HotKey toggle;
        HotKey search;
        std::map<Slot, std::string> warnings;
    };
    const std::vector<Case> cases = {
        {cmdOptT, cmdOptF, {}},
        // The search slot holds the strip's default: search is restored first.
        {cmdOptT, ctrlOptSpace, {}},
        // Each holds the other's default: neither can move.
        {ctrlOptK,
         ctrlOptSpace,
         {{Slot::toggle,
           "⌃⌥Space is still used by the other shortcut, so it was not restored. "
           "Change that one first."},
          {Slot::search,
           "⌃⌥K is still used by the other shortcut, so it was not restored. "
           "Change that one first."}}},
    };
    for (const auto& c : cases) {
        // Each case starts again from keys set directly, since the last case may have restored the
        // defaults.
        setPrefs(c.toggle, c.search);
        ASSERT_EQ(center.toggleKey(), c.toggle);
        // The recording is started first so that restoreDefaults is also seen to end it.
        settings->toggleRecording(Slot::toggle, settingsWindow);
        settings->restoreDefaults();
        expectRecording(false);
        // Compares the whole warnings map: empty for the first two cases, and one entry per slot
        // in the third.
        EXPECT_EQ(settings->warnings.get(), c.warnings) << c.toggle.displayText();
        if (c.warnings.empty()) {
            EXPECT_EQ(model->prefs()->hotKey, ctrlOptSpace);
            EXPECT_EQ(model->prefs()->searchHotKey, ctrlOptK);
            EXPECT_TRUE(registered(ctrlOptSpace) && registered(ctrlOptK));
            EXPECT_TRUE(settings->usesDefaults());
        } else {
            // In the blocked case the old toggle key stays.
            EXPECT_EQ(model->prefs()->hotKey, c.toggle);
            EXPECT_FALSE(settings->usesDefaults());
        }
    }
}

// Changing a key's label or adding a modifier bit that is not one of the four still counts as the
// default. A different search key does not.
TEST_F(ShortcutSettingsTest, DefaultsAreJudgedByKeyCodeAndTheFourModifiersOnly) {
    HotKey toggle = ctrlOptSpace;
    toggle.keyLabel = "Leertaste";
    // Adds a bit outside the four modifiers, which usesDefaults ignores.
    toggle.modifiers |= 0x10000u;
    HotKey search = ctrlOptK;
    search.keyLabel = "k";
    setPrefs(toggle, search);
    // ctrlOptSpace in another language and ctrlOptK with a lower-case label still count as the
    // defaults.
    EXPECT_TRUE(settings->usesDefaults());
    setPrefs(toggle, cmdOptF);
    EXPECT_FALSE(settings->usesDefaults());
}

// Destroying the recorder during a recording must resume the centre and remove its monitor and
// observer.
TEST_F(ShortcutSettingsTest, GoingAwayWhileRecordingGivesTheHotKeysBack) {
    settings->toggleRecording(Slot::toggle, settingsWindow);
    // The fixture's destructor would also reset it. Doing it here lets the test check what is left
    // afterwards.
    settings.reset();
    EXPECT_FALSE(center.isSuspended());
    EXPECT_EQ(keys.monitorCount(), 0u);
    EXPECT_EQ(keys.observerCount(), 0u);
}

}  // namespace
}  // namespace vz::test
