// The delegate's entries for the strip actions other programs ask for: refusals, failures, the
// wait for the opened app, and the saved strips on offer.
#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "support/QtTestApp.hpp"
#include "support/ShellFixture.hpp"

namespace vz {
namespace {

using testing::Shell;

// The answer to every entry while the model or the strip is missing.
const std::string notReady = "Vuviduzo isn't ready yet. Try again in a moment.";
const std::string snoozedText = "The strip is snoozed. Run Resume Strip to bring it back.";
// An answer that carries no failure: the strip was shown.
const std::optional<std::optional<std::string>> shown{std::in_place};

struct StripIntentEntries : ::testing::Test {
    // Made before anything else of the test.
    QApplication& app = testing::qtApp();
    ManualLoop loop;
    Shell<ManualLoop> shell{loop, loop};
    AppDelegate& delegate() { return *shell.delegate; }

    // Copies the current pause and moves its end to `seconds` from now.
    void snoozeFor(double seconds) {
        StripPause pause = *shell.model().pause();
        pause.snoozedUntil = loop.now() + seconds;
        shell.model().setPause(pause);
    }

    // Every answer to Open Saved Strip, in the order they came.
    std::vector<std::optional<std::string>> answers;

    // Opens the saved strip and answers what came back by the time the loop ran what was
    // pending; none while the answer is still to come.
    std::optional<std::optional<std::string>> open(const std::string& id) {
        // The answer count before the call tells whether this call was answered.
        const std::size_t before = answers.size();
        delegate().openSavedStrip(
            id, [this](std::optional<std::string> failure) { answers.push_back(failure); });
        // Runs what is queued without letting time pass.
        loop.runPending();
        if (answers.size() == before) {
            return std::nullopt;
        }
        return answers.back();
    }
};

TEST_F(StripIntentEntries, NothingRunsBeforeTheModelAndTheStripExist) {
    // Keeps the model but drops the strip.
    delegate().useStrip(delegate().model(), nullptr);
    for (auto kind : allStripIntentKinds) {
        EXPECT_EQ(delegate().handleStripIntent(kind), notReady);
    }
    EXPECT_EQ(open("com.example.editor"), std::optional<std::optional<std::string>>(notReady));
    // Listing saved strips with no filter still works without the strip.
    EXPECT_TRUE(delegate().savedStrips(std::nullopt)) << "the query needs only the model";
    // Now the model is gone while the strip stays.
    delegate().useStrip(nullptr, delegate().strip());
    EXPECT_EQ(delegate().savedStrips(std::nullopt).error(), notReady);
    EXPECT_EQ(delegate().handleStripIntent(StripIntentKind::snooze), notReady);
}

TEST_F(StripIntentEntries, ShowingIsRefusedWhileSnoozedUntilTheEndIsReached) {
    snoozeFor(60);
    EXPECT_EQ(delegate().handleStripIntent(StripIntentKind::showStrip), snoozedText);
    EXPECT_TRUE(shell.strip->calls.empty());
    // Sixty seconds on, now is exactly the snooze's end.
    loop.advance(60);
    EXPECT_EQ(delegate().handleStripIntent(StripIntentKind::showStrip), std::nullopt)
        << "the end equal to now is not snoozed";
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"show(force)"});
}

TEST_F(StripIntentEntries, SnoozeAndResumeAreNeverRefused) {
    // Resume with no snooze succeeds and leaves no end set.
    EXPECT_EQ(delegate().handleStripIntent(StripIntentKind::resume), std::nullopt);
    EXPECT_EQ(shell.model().pause()->snoozedUntil, std::nullopt) << "nothing to resume";

    snoozeFor(60);
    EXPECT_EQ(delegate().handleStripIntent(StripIntentKind::snooze), std::nullopt);
    // Snoozing replaces the 60-second end with one 3600 seconds from now, and hides the strip.
    EXPECT_EQ(shell.model().pause()->snoozedUntil, loop.now() + 3600) << "a new hour from now";
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"hide"});

    EXPECT_EQ(delegate().handleStripIntent(StripIntentKind::resume), std::nullopt);
    EXPECT_EQ(shell.model().pause()->snoozedUntil, std::nullopt);
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"hide"}) << "resuming opens nothing";
}

TEST_F(StripIntentEntries, OpeningASavedStripAnswersWhyNotInOrder) {
    // The first name has spaces around it, and the second app is never installed.
    shell.saveStrips({{"com.example.editor", " Editor "}, {"com.example.gone", "Gone"}});
    snoozeFor(60);
    // While snoozed even an unknown id is refused with the snooze text.
    EXPECT_EQ(open("org.unknown"), std::optional<std::optional<std::string>>(snoozedText))
        << "the refusal comes first";
    loop.advance(60);

    EXPECT_EQ(open("org.unknown"), std::optional<std::optional<std::string>>(
                                       "Vuviduzo has no saved strip for that app."))
        << "the caller's id is never repeated";
    std::optional<std::string> removed;
    // With a display name given, the failure uses that name rather than the id.
    delegate().openAppAndWait("org.removed", "Removed App",
                              [&](std::optional<std::string> failure) { removed = failure; });
    EXPECT_EQ(removed, "Vuviduzo has no saved strip for Removed App.")
        << "the chosen strip's name, when its set went away";
    // A saved strip whose app is not installed fails by the strip's name, and nothing opens.
    EXPECT_EQ(open("com.example.gone"),
              std::optional<std::optional<std::string>>("Gone isn't on this computer."));
    EXPECT_TRUE(shell.workspace->openedApplications().empty());
    EXPECT_TRUE(shell.strip->calls.empty());
}

TEST_F(StripIntentEntries, AnAppAlreadyInFrontShowsTheStripAtOnce) {
    shell.saveStrips({{"com.example.editor", "Editor"}});
    // Maps the id to the desktop file that gets opened.
    shell.workspace->install("com.example.editor", "/apps/editor.desktop");
    EXPECT_EQ(open("com.example.editor"), shown);
    EXPECT_EQ(shell.workspace->openedApplications(),
              std::vector<std::string>{"/apps/editor.desktop"});
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"show(force)"});
}

TEST_F(StripIntentEntries, TheStripWaitsAboutThreeSecondsForTheAppToComeToTheFront) {
    shell.saveStrips({{"com.example.viewer", "Viewer"}, {"com.example.never", "Never"}});
    shell.workspace->install("com.example.viewer", "/apps/viewer.desktop");
    shell.workspace->install("com.example.never", "/apps/never.desktop");

    // The viewer is opened but not yet in front, so the answer waits.
    EXPECT_EQ(open("com.example.viewer"), std::nullopt) << "waiting for the app";
    loop.advance(0.45);
    EXPECT_TRUE(answers.empty());
    shell.events->activate(testing::viewerPid);
    // At 0.55 seconds a check finds the viewer in front.
    loop.advance(0.1);
    ASSERT_EQ(answers.size(), 1u) << "the next check finds it in front";
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"show(force)"});

    shell.strip->calls.clear();
    EXPECT_EQ(open("com.example.never"), std::nullopt);
    // Just short of three seconds, the app that never comes forward still has no answer.
    loop.advance(2.95);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(shell.strip->calls.empty());
    loop.advance(0.1);
    ASSERT_EQ(answers.size(), 2u) << "after thirty checks a tenth of a second apart";
    EXPECT_EQ(answers[1], std::nullopt);
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"show(force)"})
        << "shown for whatever app is in front";
}

TEST_F(StripIntentEntries, AnAppThatCannotBeOpenedFailsWithTheDesktopsReasonAndShowsNothing) {
    shell.saveStrips({{"com.example.viewer", "Viewer"}, {"com.example.mute", "Mute"}});
    shell.workspace->install("com.example.viewer", "/apps/viewer.desktop");
    shell.workspace->install("com.example.mute", "/apps/mute.desktop");
    // The desktop's launch error is added to the failure after the app's name.
    shell.workspace->setOpenApplicationError(
        "gio, which launches apps on this desktop, ended with status 1.");
    EXPECT_EQ(open("com.example.viewer"),
              std::optional<std::optional<std::string>>(
                  "Viewer could not be opened: gio, which launches apps on this desktop, ended "
                  "with status 1."));
    // A launcher that says nothing more still fails.
    shell.workspace->setOpenApplicationError("");
    EXPECT_EQ(open("com.example.mute"),
              std::optional<std::optional<std::string>>("Mute could not be opened."));
    // Five more seconds bring no late answer and no strip.
    loop.advance(5);
    EXPECT_EQ(answers.size(), 2u) << "each call is answered once";
    EXPECT_TRUE(shell.strip->calls.empty()) << "no strip for an app that did not open";
}

TEST_F(StripIntentEntries, SavedStripsAreOfferedByNameAndMatchedInTheOrderAsked) {
    // The third strip's name is only spaces.
    shell.saveStrips({{"b.id", "beta"}, {"a.id", "Alpha"}, {"c.id", "  "}});
    auto all = delegate().savedStrips(std::nullopt);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0], (SavedStripChoice{"a.id", "Alpha"}));
    EXPECT_EQ((*all)[1], (SavedStripChoice{"b.id", "beta"}));
    // A blank name falls back to the id; the list is in ascending order of the shown names.
    EXPECT_EQ((*all)[2], (SavedStripChoice{"c.id", "c.id"}));
    // The unknown id is dropped, and the matches come back in the order asked.
    auto some = delegate().savedStrips(std::vector<std::string>{"c.id", "x", "a.id"});
    ASSERT_TRUE(some);
    EXPECT_EQ(*some, (std::vector<SavedStripChoice>{{"c.id", "c.id"}, {"a.id", "Alpha"}}));
}

}  // namespace
}  // namespace vz
