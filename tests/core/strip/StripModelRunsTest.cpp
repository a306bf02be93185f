/*
 * Tests what happens when a custom command or preset is pressed on the strip. It follows the
 * feedback flash, the notice and its edit offer, and the in-flight token. It also follows the
 * "running" state of the command and the request to hide the strip, recorded in pressed. Each test
 * saves commands on the fixture's model, shows items, presses a shown button and drives the
 * simulated loop, alerts, keychain, key poster and process runner until the outcome settles. Shell
 * commands run as real child processes in the fixture's home, and contents reads back the files
 * they write.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/commands/ActionApproval.hpp"
#include "core/commands/KeychainApprovalKey.hpp"
#include "platform/sim/SimKeychain.hpp"
#include "tests/core/strip/StripRunsFixture.hpp"

namespace vz::test {
namespace {

// Reads the whole file at path into one string, so a test can compare a script's output exactly.
std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(StripRunsTest, ACommandPressedTwiceRunsOnceAndItsSuccessLetsTheStripHide) {
    StripModel& m = makeRuns();
    const CustomAction docs = customCommand("Docs");
    m.saveActions({docs});
    showWith(editorItems());
    // Nothing has been pressed yet, so no performer has been built.
    EXPECT_EQ(performersBuilt, 0) << "the performer is built on first use";

    m.press(shown("Docs"));
    EXPECT_EQ(flash("Docs"), PressPhase::pressed);
    ASSERT_TRUE(m.inFlightToken());
    const auto token = m.feedback().token;
    // A second press while the first is in flight is refused with a notice. It starts no new
    // flash, so the feedback token stays the same.
    m.press(shown("Docs"));
    EXPECT_EQ(m.notice().get(), "“Docs” is already running.");
    EXPECT_EQ(m.feedback().token, token) << "the refused press does not flash";

    // Runs the queued work, which opens the command's link on the simulated desktop.
    loop.runPending();
    EXPECT_EQ(desk->openedURLs(), std::vector<std::string>{"https://example.com/Docs"});
    EXPECT_EQ(flash("Docs"), PressPhase::success);
    EXPECT_FALSE(m.inFlightToken());
    // The in-flight token is cleared, but the command counts as running until the hide request
    // goes out.
    EXPECT_TRUE(m.isCustomRunning(docs.id)) << "running until the panel is told";
    // At 0.11 s nothing has been asked. By 0.12 s one hide request (true) has gone out and the
    // command stops counting as running.
    loop.advance(0.11);
    EXPECT_TRUE(pressed.empty());
    loop.advance(0.01);
    EXPECT_EQ(pressed, std::vector<bool>{true});
    EXPECT_FALSE(m.isCustomRunning(docs.id));
    EXPECT_TRUE(m.actionsInFlight().isEmpty());
    EXPECT_EQ(performersBuilt, 1);
}

TEST_F(StripRunsTest, AFailedCommandShowsItsTextWithTheFailureFlashAndOffersToEditIt) {
    StripModel& m = makeRuns();
    const CustomAction docs = customCommand("Docs");
    m.saveActions({docs});
    showWith(editorItems());
    // Opening links now fails, so the press ends in failure.
    desk->setOpenURLFails(true);
    m.press(shown("Docs"));
    loop.runPending();
    EXPECT_EQ(m.notice().get(), CustomActionPerformer::linkFailedText("Docs"));
    // The notice offers to edit the failed command, by its id.
    EXPECT_EQ(m.noticeEditAction().get(), docs.id);
    EXPECT_EQ(flash("Docs"), PressPhase::failure);
    EXPECT_FALSE(m.isCustomRunning(docs.id));
    EXPECT_FALSE(m.inFlightToken());
    // After 0.3 s the failure flash is back to idle. A failure never asks the strip to hide.
    loop.advance(0.3);
    EXPECT_EQ(flash("Docs"), PressPhase::idle);
    EXPECT_TRUE(pressed.empty());

    // The next press that starts clears the notice and its offer.
    desk->setOpenURLFails(false);
    // A press that starts clears both the notice and its edit offer.
    m.press(shown("Docs"));
    EXPECT_EQ(m.notice().get(), std::nullopt);
    EXPECT_EQ(m.noticeEditAction().get(), std::nullopt);
}

TEST_F(StripRunsTest, AKeystrokeCommandIsNotStartedWhileThisProgramIsInFront) {
    StripModel& m = makeRuns();
    // Key code 40 with the command and shift modifiers. The payload is what the keystroke command
    // sends.
    const Keystroke keys(40, HotKey::command | HotKey::shift, "K");
    const CustomAction send(UUID::nameBased("Send"), "Send", std::nullopt,
                            CustomActionKind::keystroke, keys.payload());
    m.saveActions({send});
    showWith(editorItems());
    // This program is in front, so the keys would reach it rather than the target. The press is
    // refused before any performer is built.
    bringToFront(ownPid);
    const auto token = m.feedback().token;
    m.press(shown("Send"));
    EXPECT_EQ(m.notice().get(), "Bring the target app to the front first.");
    EXPECT_EQ(m.feedback().token, token);
    EXPECT_FALSE(m.isCustomRunning(send.id));
    EXPECT_EQ(performersBuilt, 0) << "the performer is not asked";

    // With the editor in front the keys reach it.
    bringToFront(editorPid);
    m.press(shown("Send"));
    // Waits until the press leaves the pressed phase.
    settle([&] { return m.feedback().phase != PressPhase::pressed; });
    // One press posts two events to the editor: key down and key up.
    EXPECT_EQ(poster->postedTo(editorPid).size(), 2u) << "key down and key up";
    EXPECT_EQ(flash("Send"), PressPhase::success);
    loop.advance(0.12);
    EXPECT_FALSE(m.isCustomRunning(send.id));
}

TEST_F(StripRunsTest, KeysRefusedByAGuardShowTheGuardsTextAndNothingIsSent) {
    StripModel& m = makeRuns();
    const Keystroke keys(40, HotKey::command | HotKey::shift, "K");
    const CustomAction send(UUID::nameBased("Send"), "Send", std::nullopt,
                            CustomActionKind::keystroke, keys.payload());
    m.saveActions({send});
    showWith(editorItems());
    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {"the keys are the search hot key",
         [&] {
             // Sets the search hot key to the same keys the command sends.
             StripPreferences prefs = m.prefs().get();
             prefs.searchHotKey = HotKey{40, HotKey::command | HotKey::shift, "K"};
             m.setPrefs(prefs);
         },
         "Not sent: same as a Vuviduzo shortcut."},
        {"secure input",
         [&] {
             // Resets the preferences so the hot-key guard from the first case no longer applies.
             // Only the secure-input guard then refuses.
             m.setPrefs(StripPreferences{});
             secureInput->setEnabled(true);
         },
         "Not sent: another program holds the keyboard."},
    };
    for (const auto& c : cases) {
        c.arrange();
        m.press(shown("Send"));
        // Waits until the run ends. The guard stops it after starting, so the notice, edit offer
        // and failure flash follow.
        settle([&] { return !m.isCustomRunning(send.id); });
        EXPECT_EQ(m.notice().get(), c.notice) << c.name;
        EXPECT_EQ(m.noticeEditAction().get(), send.id) << c.name;
        EXPECT_EQ(flash("Send"), PressPhase::failure) << c.name;
        EXPECT_TRUE(poster->posted().empty()) << c.name;
        // Lets the failure flash end before the next case presses again.
        loop.advance(0.3);
    }
    // Neither refusal asked the strip to hide.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(StripRunsTest, APresetKeySequenceFromTheStripLetsItHideAfterSuccess) {
    StripModel& m = makeRuns();
    // Launches pid 510 under that bundle id and brings it to the front. The Huddle preset is shown
    // for that app.
    desktop->launch(510, "com.tinyspeck.slackmacgap", "Chat");
    desk->setFrontmost(510);
    workspace->activate(510);
    showWith(editorItems());
    m.press(shown("Huddle"));
    settle([&] { return m.feedback().phase != PressPhase::pressed; });
    EXPECT_EQ(flash("Huddle"), PressPhase::success);
    EXPECT_FALSE(poster->postedTo(510).empty());
    EXPECT_TRUE(m.inFlightToken()) << "the strip stays until the panel is told";
    // The preset sends keys only. No menu item is pressed.
    EXPECT_TRUE(reader->presses.empty());
    // 0.12 s after success the in-flight token clears and the hide request goes out.
    loop.advance(0.12);
    EXPECT_FALSE(m.inFlightToken());
    EXPECT_EQ(pressed, std::vector<bool>{true});

    // A menu press that follows within the delay keeps the strip: the keys' hide is dropped.
    m.press(shown("Huddle"));
    settle([&] { return m.feedback().phase != PressPhase::pressed; });
    const std::size_t presses = reader->presses.size();
    m.press(m.buttons()->back());
    ASSERT_EQ(reader->presses.size(), presses + 1);
    // The delay passes without a second hide request. The menu press's token stays in flight.
    loop.advance(0.12);
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(m.inFlightToken(), m.feedback().token) << "the menu press is in flight";
}

// A custom command added to the stored list shows as a button for its app and runs as a real
// shell child, approved once; its outcome shows as the press's feedback.
TEST_F(StripRunsTest, AStoredShellCommandShowsForItsAppAndRunsAsAChildProcess) {
    StripModel& m = makeRuns();
    showWith(editorItems());
    const CustomAction stamp = scriptCommand("Stamp", "print -r -- ran > stamp.txt");
    // Saving the command puts it first on the row for the editor, the app it was made for.
    m.saveAction(stamp);
    EXPECT_EQ(m.buttons()->front().title, "Stamp");
    bringToFront(viewerPid);
    // With the viewer in front and rescanned, Stamp is gone. Bringing the editor back and
    // rescanning restores it.
    answerOpenScan(editorItems());
    EXPECT_NE(m.buttons()->front().title, "Stamp") << "shown for its app only";
    bringToFront(editorPid);
    answerOpenScan(editorItems());

    // Declining the first-run question runs nothing and shows nothing.
    m.press(shown("Stamp"));
    settle([&] { return !alerts->pending.empty(); });
    EXPECT_EQ(alerts->shown.back().message, "Run “Stamp” for the first time?");
    // The first button declines. The run ends idle, with no notice and no file written.
    alerts->answerLast(Alert::firstButton);
    settle([&] { return !m.isCustomRunning(stamp.id); });
    EXPECT_EQ(flash("Stamp"), PressPhase::idle);
    EXPECT_EQ(m.notice().get(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(home.file("stamp.txt")));

    m.press(shown("Stamp"));
    settle([&] { return !alerts->pending.empty(); });
    // The second button approves. The script writes stamp.txt in the fixture's home, and the run
    // succeeds and hides the strip after 0.12 s.
    alerts->answerLast(Alert::secondButton);
    settle([&] { return m.feedback().phase != PressPhase::pressed; });
    EXPECT_EQ(contents(home.file("stamp.txt")), "ran\n");
    EXPECT_EQ(flash("Stamp"), PressPhase::success);
    loop.advance(0.12);
    EXPECT_EQ(pressed, std::vector<bool>{true});

    // Approved now: the next run asks nothing. A failing script shows the performer's text.
    alerts->autoAnswer = Alert::secondButton;
    const CustomAction broken = scriptCommand("Broken", "exit 3");
    m.saveAction(broken);
    m.press(shown("Broken"));
    settle([&] { return !m.isCustomRunning(broken.id); });
    // exit 3 makes the run fail. The notice uses the performer's text and offers to edit Broken.
    EXPECT_EQ(m.notice().get(), "“Broken” did not finish successfully.");
    EXPECT_EQ(m.noticeEditAction().get(), broken.id);
    EXPECT_EQ(flash("Broken"), PressPhase::failure);
}

// Without a keyring the model knows approvals cannot be kept (the settings say so), and every
// press of a script asks with the prompt that says why.
TEST_F(StripRunsTest, WithoutAKeyringTheModelKnowsApprovalsAreNotKeptAndEveryPressAsks) {
    // A keychain that reports itself unavailable. Approval keys built on it cannot be stored.
    auto keychain = std::make_shared<SimKeychain>();
    keychain->available = false;
    approvalKeys =
        std::make_shared<KeychainApprovalKey>(std::make_shared<SystemKeychainStore>(keychain));
    StripModel& m = makeRuns();
    // approvalsKept stays unset until learnApprovalKeeping asks the keychain.
    EXPECT_EQ(m.approvalsKept().get(), std::nullopt) << "not known before it is asked";
    m.learnApprovalKeeping();
    settle([&] { return m.approvalsKept().get().has_value(); });
    EXPECT_EQ(m.approvalsKept().get(), false);

    showWith(editorItems());
    alerts->autoAnswer = Alert::secondButton;
    // The script appends with >>, so two lines in the file prove two separate runs.
    const CustomAction stamp = scriptCommand("Stamp", "print -r -- ran >> stamp.txt");
    m.saveAction(stamp);
    for (int run = 0; run < 2; ++run) {
        m.press(shown("Stamp"));
        settle([&] { return m.feedback().phase != PressPhase::pressed; });
        loop.advance(0.12);
    }
    EXPECT_EQ(contents(home.file("stamp.txt")), "ran\nran\n");
    // Both presses asked. The second prompt is the one used when approvals are not kept, not the
    // first-run text.
    ASSERT_EQ(alerts->shown.size(), 2u);
    EXPECT_EQ(alerts->shown[1].message, "Run “Stamp”?");

    // Once the keychain is available again, asking anew reports that approvals are kept.
    keychain->available = true;
    m.learnApprovalKeeping();
    settle([&] { return m.approvalsKept().get() == true; });
}

TEST_F(StripRunsTest, RemovingARunningCommandStopsItsChildAndForgetsItsApproval) {
    StripModel& m = makeRuns();
    showWith(editorItems());
    alerts->autoAnswer = Alert::secondButton;
    // sleep 30 keeps the child running while the test removes the command.
    const CustomAction wait = scriptCommand("Wait", "sleep 30");
    const CustomAction stay = customCommand("Docs");
    m.saveActions({wait, stay});
    AppSetStore sets;
    AppSet set = AppSet::seeded("com.example.viewer", "Viewer", std::nullopt);
    // Adds the Wait command to the viewer's app set, so removing it must also clear this
    // reference.
    set.items.push_back(AppSetItem{UUID::random(), {}, wait.id, std::nullopt, std::nullopt});
    sets.store(set);
    m.saveAppSets(sets);
    ASSERT_EQ(m.appSets()->set("com.example.viewer")->actionIDs(), std::set<UUID>{wait.id});

    m.press(shown("Wait"));
    settle([&] { return runner->runningCount() == 1; });
    // The approval is stored under the command's UUID string once it has run.
    ASSERT_TRUE(defaults.inner.dictionary(ActionApproval::key)->contains(wait.id.uuidString()));

    // Removing the running command stops its child and ends the run without a notice. It also
    // drops the command from the actions, from the viewer's app set and from the stored approvals.
    m.removeAction(wait.id);
    settle([&] { return !m.isCustomRunning(wait.id); });
    EXPECT_EQ(runner->runningCount(), 0);
    EXPECT_EQ(m.notice().get(), std::nullopt) << "a cancelled run ends quietly";
    EXPECT_FALSE(m.inFlightToken());
    EXPECT_EQ(m.actions().get(), std::vector<CustomAction>{stay});
    EXPECT_TRUE(m.appSets()->set("com.example.viewer")->actionIDs().empty());
    EXPECT_FALSE(defaults.inner.dictionary(ActionApproval::key)->contains(wait.id.uuidString()));
}

}  // namespace
}  // namespace vz::test
