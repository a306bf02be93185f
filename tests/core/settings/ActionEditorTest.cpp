/*
 * Checks ActionEditor, the sheet that edits a draft CustomAction and reports the first problem
 * that blocks a save. Alongside it are the free helpers for new actions, summaries, layout checks
 * and moving actions in a list. problem() takes the process environment and checks the name before
 * the payload, then kinds, app ids, installed desktop entries and reserved hot keys. cleaned()
 * gives the record a save would store. The cases use a simulated process environment and a
 * simulated list of installed apps.
 */
#include <gtest/gtest.h>

#include "core/configuration/HotKey.hpp"
#include "core/settings/ActionEditor.hpp"
#include "platform/api/Keys.hpp"
#include "platform/sim/SimInstalledApplications.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"

namespace vz {
namespace {

// The layout id given when keystrokes are recorded, so the layout checks have a known layout to
// compare against.
const std::string us = "com.apple.keylayout.US";
// The S key.
constexpr std::uint16_t keyS = 1;

// Builds an action with a fresh random id and the optional third constructor argument left empty.
CustomAction newAction(CustomActionKind kind, std::string name, std::string payload) {
    return CustomAction(UUID::random(), std::move(name), std::nullopt, kind, std::move(payload));
}

struct ActionEditorTest : ::testing::Test {
    SimProcessEnvironment process;
    // Hot keys the editor must refuse, holding the default one of the strip.
    std::vector<HotKey> reserved{HotKey::defaultHotKey()};

    ActionEditor editor(CustomAction action, bool isNew = true) {
        return ActionEditor(std::move(action), isNew, reserved);
    }
};

TEST_F(ActionEditorTest, ANewCommandOpensAsAnEmptyLinkForEveryApp) {
    // Two calls give different ids, so each new command is distinct even before it is named.
    const CustomAction fresh = newCustomAction();
    EXPECT_EQ(fresh.kind, CustomActionKind::url) << "a kind that runs on this desktop";
    EXPECT_TRUE(fresh.kind.runsHere());
    EXPECT_EQ(fresh.name, "");
    EXPECT_EQ(fresh.payload, "");
    EXPECT_EQ(fresh.symbol, "link");
    EXPECT_FALSE(fresh.bundleID);
    EXPECT_TRUE(fresh.pinned);
    EXPECT_EQ(fresh.timeout(), 10);
    EXPECT_NE(newCustomAction().id, fresh.id);

    // The fourth argument is the bundle id of the app in front. A new sheet puts it in the app
    // field while still saving for every app.
    ActionEditor sheet(fresh, true, reserved, "com.example.editor");
    EXPECT_EQ(sheet.confirmTitle(), "Add");
    EXPECT_TRUE(sheet.everywhere);
    EXPECT_EQ(sheet.appID, "com.example.editor") << "the app in front is offered";
    // A fresh draft fails first on its empty name.
    EXPECT_EQ(sheet.problem(process), "Give the custom command a name.");

    CustomAction limited = newAction(CustomActionKind::url, "Docs", "https://example.com");
    limited.bundleID = "com.example.viewer";
    // A stored action limited to one app opens with that app's id and ignores the app in front.
    ActionEditor stored(limited, false, reserved, "com.example.editor");
    EXPECT_EQ(stored.confirmTitle(), "Save");
    EXPECT_FALSE(stored.everywhere);
    EXPECT_EQ(stored.appID, "com.example.viewer");
}

// Shortcuts and AppleScript have no tool on this desktop: new commands are never of those kinds,
// and a stored one is kept but shows why it cannot run, and cannot be saved until it runs
// something that can.
TEST_F(ActionEditorTest, KindsThatCannotRunHereAreNotOfferedAndAStoredOneShowsWhy) {
    using K = CustomActionKind;
    // offered() leaves out shortcut and AppleScript. For every kind, a reason not to run exists
    // exactly when runsHere() is false.
    EXPECT_EQ(K::offered(), (std::vector<K::Value>{K::url, K::app, K::shell, K::keystroke}));
    for (auto kind : K::allCases()) {
        EXPECT_EQ(K(kind).notRunnableReason().has_value(), !K(kind).runsHere());
    }

    CustomAction stored = newAction(K::shortcut, "Morning", "Morning Routine");
    // The summary still names the kind and adds why it cannot run.
    EXPECT_EQ(actionSummary(stored), "Run Shortcut · cannot run here");
    auto sheet = editor(stored, false);
    EXPECT_EQ(sheet.problem(process),
              "This desktop has no Shortcuts app, so a Run Shortcut command cannot run here.");
    EXPECT_EQ(editor(newAction(K::appleScript, "Tell", "beep"), false).problem(process),
              "This desktop has no AppleScript, so a Run AppleScript command cannot run here.");
    EXPECT_EQ(stored.problem(process), std::nullopt)
        << "the record stays valid, so stores and imports keep it";

    // Switching to a kind that runs here and giving it a payload clears the problem.
    sheet.setKind(K::url);
    sheet.draft.payload = "https://example.com";
    EXPECT_EQ(sheet.problem(process), std::nullopt);
}

TEST_F(ActionEditorTest, CleaningTrimsTheNameAndPayloadButKeepsScriptsAndTypedSymbols) {
    // The URL and the name are trimmed of spaces and line breaks. A symbol with text in it is kept
    // as typed, leading space included.
    auto link = editor(newAction(CustomActionKind::url, "  Docs \n", "  https://example.com \n"));
    link.draft.symbol = " star";
    EXPECT_EQ(link.cleaned().name, "Docs");
    EXPECT_EQ(link.cleaned().payload, "https://example.com");
    EXPECT_EQ(link.cleaned().symbol, " star") << "a symbol stays as typed";
    link.draft.symbol = " \t";
    EXPECT_EQ(link.cleaned().symbol, "link") << "a blank symbol becomes the kind's default";

    // A shell script keeps its surrounding whitespace and line breaks.
    auto script = editor(newAction(CustomActionKind::shell, "Build", "\n  make all  \n\n"));
    EXPECT_EQ(script.cleaned().payload, "\n  make all  \n\n");
    EXPECT_EQ(script.problem(process), std::nullopt);

    auto blank = editor(newAction(CustomActionKind::url, "   ", "https://example.com"));
    EXPECT_EQ(blank.problem(process), "Give the custom command a name.");
}

TEST_F(ActionEditorTest, TheSavedNameIsOneCleanLineWithinTheLimit) {
    // The field limits typing, not what reaches the draft (a paste, a script, a test).
    auto pasted =
        editor(newAction(CustomActionKind::url, std::string(1 << 20, 'n'), "https://example.com"));
    // A name of 2^20 characters is cut to maxNameLength − 1 characters plus an ellipsis, which
    // makes maxNameLength characters in all.
    EXPECT_EQ(pasted.cleaned().name, std::string(CustomAction::maxNameLength - 1, 'n') + "…");
    auto hidden = editor(
        newAction(CustomActionKind::url, "Report\u202Egnp.exe\a\x1B", "https://example.com"));
    // The right-to-left override and the control characters are removed, and the visible text
    // stays in stored order.
    EXPECT_EQ(hidden.cleaned().name, "Reportgnp.exe");
    auto marked = editor(newAction(CustomActionKind::url, "<i>Notes</i>", "https://example.com"));
    EXPECT_EQ(marked.cleaned().name, "<i>Notes</i>") << "kept as typed";
}

TEST_F(ActionEditorTest, AScriptIsBlankOnlyWhenNothingButSpaceAndLineBreaksIsTyped) {
    struct Case {
        std::string script;
        bool blank;
    };
    // Spaces, tabs, the ideographic space, the line separator and next line all count as blank,
    // while a stray invalid byte does not. The two 8 MiB scripts check a very long leading run of
    // spaces and very long text.
    for (const auto& c : {Case{" \n\t\u3000\u2028\u0085 ", true}, Case{"", true},
                          Case{"\u3000\n  echo", false}, Case{"\xFF", false},
                          // Long scripts are read only up to their first character.
                          Case{std::string(8 << 20, ' ') + "x", false},
                          Case{"echo " + std::string(8 << 20, 'x'), false}}) {
        auto script = editor(newAction(CustomActionKind::shell, "Build", c.script));
        EXPECT_EQ(script.problem(process),
                  c.blank ? std::optional<std::string>("Type the script.") : std::nullopt)
            << c.script.substr(0, 16);
    }
}

TEST_F(ActionEditorTest, TheAppChoiceIsABundleIDOrEveryApp) {
    auto sheet = editor(newAction(CustomActionKind::url, "Docs", "https://example.com"));
    sheet.everywhere = false;
    struct Case {
        std::string appID;
        std::optional<std::string> problem;
        std::optional<std::string> stored;
    };
    // One message covers every refused form: a path, an empty field and text with spaces.
    const std::optional<std::string> refused = ActionEditor::appIDProblem;
    // Surrounding space is trimmed before the id is checked and stored.
    const Case cases[] = {
        {"com.example.App", std::nullopt, "com.example.App"},
        {" com.example.App\t", std::nullopt, "com.example.App"},
        {"/Applications/Name.app", refused, std::nullopt},
        {"  /Applications/Name.app", refused, std::nullopt},
        {"~/Applications/Name.app", refused, std::nullopt},
        {"", refused, std::nullopt},
        {"not an id", refused, std::nullopt},
    };
    for (const auto& c : cases) {
        sheet.appID = c.appID;
        EXPECT_EQ(sheet.problem(process), c.problem) << c.appID;
        if (!c.problem) {
            EXPECT_EQ(sheet.cleaned().bundleID, c.stored) << c.appID;
        }
    }
    sheet.appID = "/Applications/Name.app";
    sheet.everywhere = true;
    // With every app chosen, the app field is not checked and no bundle id is stored.
    EXPECT_EQ(sheet.problem(process), std::nullopt);
    EXPECT_FALSE(sheet.cleaned().bundleID) << "every app saves no bundle id";
}

TEST_F(ActionEditorTest, AppsAreNamedByTheIdsOfInstalledApps) {
    // Entries are known by desktop entry id. nm-applet is not listed but still counts as
    // installed.
    const SimInstalledApplications installed({{.id = "gnumeric", .name = "Gnumeric"},
                                              {.id = "org.xfce.mousepad", .name = "Mousepad"},
                                              {.id = "nm-applet", .listed = false}});
    struct Case {
        const char* payload;
        const char* appID;
        std::optional<std::string> problem;
    };
    // The payload must name an installed entry. An app field must be an installed entry or the app
    // in front, and a malformed one gets the format problem instead.
    const Case cases[] = {
        {"gnumeric", "", std::nullopt},
        {"nm-applet", "", std::nullopt},
        {"gnumerix", "", ActionEditor::notInstalledProblem("gnumerix")},
        {"gnumeric", "org.xfce.mousepad", std::nullopt},
        {"gnumeric", "gnumeric", std::nullopt},
        {"gnumeric", "mousepad", ActionEditor::notInstalledProblem("mousepad")},
        {"gnumeric", "org.example.Front", std::nullopt},
        {"gnumeric", "Mouse pad", ActionEditor::appIDProblem},
    };
    for (const Case& c : cases) {
        // The app in front has no entry of its own; the field offers it all the same.
        ActionEditor sheet(newAction(CustomActionKind::app, "Open", c.payload), true, reserved,
                           "org.example.Front", &installed);
        // An empty appID in a case means every app.
        sheet.everywhere = std::string_view(c.appID).empty();
        sheet.appID = c.appID;
        EXPECT_EQ(sheet.problem(process), c.problem) << c.payload << " in " << c.appID;
    }
    EXPECT_EQ(ActionEditor::notInstalledProblem("gnumerix"),
              "No installed app has the desktop entry id “gnumerix”.");
    // Long ids are cut in the message: 70 characters become 59 plus an ellipsis.
    EXPECT_EQ(ActionEditor::notInstalledProblem(std::string(70, 'a')),
              "No installed app has the desktop entry id “" + std::string(59, 'a') + "…”.");

    // Without the installed apps, any well-formed id is taken.
    ActionEditor unknown(newAction(CustomActionKind::app, "Open", "gnumerix"), true, reserved);
    // Without the installed list only the id's form is checked, so an unknown id passes.
    EXPECT_EQ(unknown.problem(process), std::nullopt);
}

TEST_F(ActionEditorTest, RecordedKeysAreRefusedWhenTheyAreAProgramShortcutAndWarnedWhenDenied) {
    auto sheet = editor(newAction(CustomActionKind::keystroke, "", ""));
    EXPECT_EQ(sheet.problem(process), "Give the custom command a name.");
    sheet.draft.name = "Keys";
    // Once there is a name, the missing keys become the problem.
    EXPECT_EQ(sheet.problem(process), "Record the keys to send.");
    sheet.draft.name = "";
    // keysRow's four fields change while listening: the prompt and Cancel while keys are awaited,
    // None and Record… otherwise.
    EXPECT_EQ(ActionEditor::keysRow(sheet.draft.payload, false),
              (ActionEditor::KeysRow{"None", true, "Keys: none", "Record…"}));
    EXPECT_EQ(ActionEditor::keysRow(sheet.draft.payload, true),
              (ActionEditor::KeysRow{"Type the keys…", true, "Listening for keys", "Cancel"}));

    // The strip's own hot key.
    const HotKey strip = HotKey::defaultHotKey();
    // Recording the reserved default hot key fills the empty name with the keys' description, but
    // the sheet refuses it as one of the program's own shortcuts.
    sheet.record(Keystroke(strip.keyCode, strip.modifiers, "Space", us), false);
    EXPECT_EQ(sheet.draft.name, "⌃⌥Space") << "an empty name takes the keys";
    ASSERT_TRUE(sheet.problem(process));
    EXPECT_NE(sheet.problem(process)->find("is a Vuviduzo shortcut"), std::string::npos);

    // Command-Q is accepted, with the warning.
    sheet.record(Keystroke(Keys::Code::q, HotKey::command, "Q", us), false);
    EXPECT_EQ(sheet.draft.name, "⌃⌥Space") << "a name is kept";
    EXPECT_EQ(sheet.problem(process), std::nullopt);
    EXPECT_EQ(ActionEditor::keystrokeWarnings(sheet.draft.payload, us),
              std::vector<std::string>{ActionEditor::denylistWarning});
    EXPECT_EQ(ActionEditor::keysRow(sheet.draft.payload, false),
              (ActionEditor::KeysRow{"⌘Q", false, "Keys: ⌘Q", "Change…"}));

    // Recorded on another layout: the layout warning, only when both layouts are known.
    const auto german = ActionEditor::keystrokeWarnings(sheet.draft.payload, "x.German");
    // The layout warning comes second and names the layout the keys were recorded on.
    ASSERT_EQ(german.size(), 2u);
    EXPECT_EQ(german[1], Keystroke::layoutWarning(us));
    // With the current layout unknown, only the denylist warning remains. A payload that does not
    // parse gives no warnings.
    EXPECT_EQ(ActionEditor::keystrokeWarnings(sheet.draft.payload, std::nullopt).size(), 1u);
    EXPECT_TRUE(ActionEditor::keystrokeWarnings("not keys", "x.German").empty());
}

TEST_F(ActionEditorTest, TheEventTapChoiceSurvivesARecordingAndOnlyChangesTheFlag) {
    auto sheet = editor(newAction(CustomActionKind::keystroke, "Save", ""));
    EXPECT_FALSE(sheet.eventTap());
    // With no keys there is no payload to carry the flag, so the payload stays empty.
    sheet.setEventTap(true);
    EXPECT_EQ(sheet.draft.payload, "") << "nothing to flag without keys";

    // record()'s second argument sets the event-tap flag together with the keys.
    sheet.record(Keystroke(keyS, HotKey::command, "S", us), true);
    EXPECT_TRUE(sheet.eventTap());
    sheet.setEventTap(false);
    const auto keys = Keystroke::parse(sheet.draft.payload);
    ASSERT_TRUE(keys);
    // Turning the flag off rewrites only the flag, leaving key code, modifiers, key name and
    // layout as recorded.
    EXPECT_EQ(*keys, Keystroke(keyS, HotKey::command, "S", us, false));
}

TEST_F(ActionEditorTest, ChangingTheKindMovesOnlyADefaultSymbol) {
    auto sheet = editor(newAction(CustomActionKind::url, "Docs", ""));
    EXPECT_EQ(sheet.draft.symbol, "link");
    // The symbol follows the kind only while it is the old kind's default or empty, so star is
    // kept.
    sheet.setKind(CustomActionKind::shell);
    EXPECT_EQ(sheet.draft.symbol, "terminal");
    sheet.draft.symbol = "star";
    sheet.setKind(CustomActionKind::app);
    EXPECT_EQ(sheet.draft.symbol, "star");
    sheet.draft.symbol = "";
    sheet.setKind(CustomActionKind::keystroke);
    EXPECT_EQ(sheet.draft.symbol, "keyboard");
}

TEST_F(ActionEditorTest, TheTimeLimitStaysWithinOneToSixtyWholeSeconds) {
    auto sheet = editor(newAction(CustomActionKind::shell, "Build", "make"));
    // The limit is clamped to 1–60 and the fraction is dropped, so 0 shows 1, 12.9 shows 12 and 61
    // shows 60.
    for (const auto& [set, shown] : std::vector<std::pair<double, std::string>>{
             {0, "Stop after 1 s"}, {12.9, "Stop after 12 s"}, {61, "Stop after 60 s"}}) {
        sheet.setTimeout(set);
        EXPECT_EQ(ActionEditor::timeoutLabel(sheet.draft.timeout()), shown) << set;
    }
}

TEST_F(ActionEditorTest, ChoosingAnAppNamesAnUnnamedCommandAfterIt) {
    auto sheet = editor(newAction(CustomActionKind::app, "", ""));
    // The app's name becomes the command's name only while the command has none.
    sheet.chooseApp("org.example.TextEdit", "Text Edit");
    EXPECT_EQ(sheet.draft.payload, "org.example.TextEdit");
    EXPECT_EQ(sheet.draft.name, "Text Edit");
    sheet.chooseApp("gnumeric", "Gnumeric");
    EXPECT_EQ(sheet.draft.payload, "gnumeric");
    EXPECT_EQ(sheet.draft.name, "Text Edit") << "a name stays";
    auto unnamed = editor(newAction(CustomActionKind::app, "", ""));
    // A blank app name falls back to the id.
    unnamed.chooseApp("org.example.Unnamed", " \t ");
    EXPECT_EQ(unnamed.draft.name, "org.example.Unnamed") << "an app without a name: its id";
}

TEST_F(ActionEditorTest, SummaryLayoutWarningAndMoves) {
    // A payload that does not parse is summarised by the kind's name, while a valid one names its
    // keys.
    EXPECT_EQ(actionSummary(newAction(CustomActionKind::keystroke, "K", "junk")), "Send Keystroke");
    EXPECT_EQ(actionSummary(newAction(CustomActionKind::keystroke, "K",
                                      Keystroke(keyS, HotKey::command, "S").payload())),
              "Sends ⌘S");
    EXPECT_EQ(actionSummary(newAction(CustomActionKind::shell, "A", "x")), "Run Shell Script");

    const auto recorded = newAction(CustomActionKind::keystroke, "K",
                                    Keystroke(keyS, HotKey::command, "S", us).payload());
    // True only when the payload records a layout, the current layout is known and the two differ.
    EXPECT_TRUE(recordedWithAnotherLayout(recorded, "x.German"));
    EXPECT_FALSE(recordedWithAnotherLayout(recorded, us));
    EXPECT_FALSE(recordedWithAnotherLayout(recorded, std::nullopt));
    EXPECT_FALSE(recordedWithAnotherLayout(
        newAction(CustomActionKind::keystroke, "K", Keystroke(1, HotKey::command, "S").payload()),
        "x.German"))
        << "no recorded layout";

    const std::vector<CustomAction> abc = {newAction(CustomActionKind::url, "A", ""),
                                           newAction(CustomActionKind::url, "B", ""),
                                           newAction(CustomActionKind::url, "C", "")};
    auto names = [](const std::vector<CustomAction>& list) {
        std::string out;
        for (const auto& a : list) {
            out += a.name;
        }
        return out;
    };
    // canMoveUp and canMoveDown look only at indices. movedDown on the last index returns the list
    // unchanged.
    EXPECT_FALSE(canMoveUp(0));
    EXPECT_TRUE(canMoveDown(0, 3));
    EXPECT_TRUE(canMoveUp(2));
    EXPECT_FALSE(canMoveDown(2, 3));
    EXPECT_FALSE(canMoveUp(0) || canMoveDown(0, 1)) << "a single command offers neither";
    EXPECT_EQ(names(movedUp(abc, 1)), "BAC");
    EXPECT_EQ(names(movedDown(abc, 1)), "ACB");
    EXPECT_EQ(names(movedDown(abc, 2)), "ABC");
}

}  // namespace
}  // namespace vz
