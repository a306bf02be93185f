/*
 * Tests how the strip model runs commands from outside a click on the strip: button hot keys, menu
 * runs by path, cheat sheet search runs, notice links, access checks and pauses. The fixture
 * records each strip run and search run the model reports through onStripRun and onSearchRun.
 * setItem gives one app a set with a single item holding alternative paths, and launchChat starts
 * a second app that has a preset and brings it to the front. A run by path presses the
 * alternatives through the reader in order and moves on only when a path is not found. The tests
 * answer the simulated reader's presses and scans by index to drive each step.
 */
#include "core/configuration/MenuPreset.hpp"
#include "core/panel/SparseMenuHint.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "tests/core/strip/StripRunsFixture.hpp"

namespace vz::test {
namespace {

// Bundle ID of an app that has a built-in menu preset with a keys slot.
const std::string chatID = "com.tinyspeck.slackmacgap";
using Path = std::vector<std::string>;

struct StripOutsideTest : StripRunsTest {
    std::vector<std::pair<Path, std::string>> stripRuns;
    std::vector<std::string> searchRuns;

    StripModel& makeOutside() {
        StripModel& m = makeRuns();
        // Strip runs record the path that was actually pressed, not the first alternative.
        m.onStripRun = [this](const Path& path, const std::string& bundleID) {
            stripRuns.emplace_back(path, bundleID);
        };
        // Search runs are kept as title@bundleID strings so they compare simply.
        m.onSearchRun = [this](const MenuItemInfo& item, const std::string& bundleID) {
            searchRuns.push_back(item.title + "@" + bundleID);
        };
        return m;
    }
    // Gives the app a set of one item with these alternative paths.
    void setItem(const std::string& bundleID, std::vector<Path> paths) {
        // Starts from the model's current sets so that other apps keep theirs.
        AppSetStore sets = model->appSets().get();
        AppSet set{bundleID, bundleID, {}, true};
        // The item gets a random id and its paths only; the three trailing fields stay empty.
        set.items.emplace_back(UUID::random(), std::move(paths), std::nullopt, std::nullopt,
                               std::nullopt);
        sets.store(set);
        model->saveAppSets(sets);
    }
    void launchChat() {
        // 510 is the chat app's process id throughout these tests.
        desktop->launch(510, chatID, "Chat");
        bringToFront(510);
    }
};

TEST_F(StripOutsideTest, AMenuHotKeyPressesTheFirstAlternativePathThatExists) {
    StripModel& m = makeOutside();
    showWith(editorItems());
    // Old Ruler comes first, but the simulated menu is answered as not having it, so the run falls
    // through to Show Ruler.
    setItem(editorID, {{"View", "Old Ruler"}, {"View", "Show Ruler"}});
    // Token and scan count before the run, to show later that no feedback starts and exactly one
    // rescan follows.
    const auto token = m.feedback().token;
    const std::size_t scans = reader->scans.size();

    // The target names only the first path; the other alternatives come from the item in the set.
    m.runButtonHotKey(ButtonTarget::menu(editorID, {"View", "Old Ruler"}));
    ASSERT_EQ(reader->presses.size(), 1u);
    EXPECT_EQ(reader->presses[0].path, (Path{"View", "Old Ruler"}));
    // A not-found answer moves the run on to the next alternative at once.
    reader->answerPress(0, PressResult::notFound);
    ASSERT_EQ(reader->presses.size(), 2u);
    EXPECT_EQ(reader->presses[1].path, (Path{"View", "Show Ruler"}));
    reader->answerPress(1, PressResult::pressed);

    EXPECT_EQ(stripRuns,
              (std::vector<std::pair<Path, std::string>>{{{"View", "Show Ruler"}, editorID}}));
    EXPECT_FALSE(usage->log.isEmpty()) << "recorded as a run on the strip";
    EXPECT_EQ(m.feedback().token, token) << "a run by path shows no feedback";
    EXPECT_FALSE(m.inFlightToken());
    // The editor's cache entry is dropped after the run, and because the strip is shown, a rescan
    // starts.
    EXPECT_EQ(m.cache().count(editorPid), 0u);
    EXPECT_EQ(reader->scans.size(), scans + 1) << "rescanned while the strip shows";

    // Neither path is there any more: the button's name in the notice, and a rescan.
    m.runButtonHotKey(ButtonTarget::menu(editorID, {"View", "Old Ruler"}));
    // Both alternatives fail, so there are four presses in all, and the notice names the button by
    // the last part of its first path.
    reader->answerPress(2, PressResult::notFound);
    reader->answerPress(3, PressResult::notFound);
    EXPECT_EQ(reader->presses.size(), 4u);
    EXPECT_EQ(m.notice().get(), "“Old Ruler” is no longer in the menu.");
    EXPECT_EQ(reader->scans.size(), scans + 2);
    // A failed run reports no strip run.
    EXPECT_EQ(stripRuns.size(), 1u);
}

TEST_F(StripOutsideTest, ARunByPathShowsTheWordsOfAClickForEachFailure) {
    struct Case {
        PressResult result;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {PressResult::disabled, "“Ruler” is not available right now."},
        {PressResult::failed, "The app did not answer for “Ruler”."},
    };
    StripModel& m = makeOutside();
    for (const auto& c : cases) {
        // Two alternatives and a display name; only a notFound answer would go on to the second
        // path.
        m.runMenuCommand({{"View", "Show Ruler"}, {"View", "Ruler"}}, editorPid, UsageSource::strip,
                         editorID, "Ruler");
        // Answers the newest press, which is the only one in each case.
        reader->answerPress(reader->presses.size() - 1, c.result);
        EXPECT_EQ(m.notice().get(), c.notice);
        EXPECT_EQ(reader->presses.size(), 1u) << "only a path that is not found gives way";
        // Clearing presses keeps each case's count at one.
        reader->presses.clear();
    }
    // Failed runs report nothing.
    EXPECT_TRUE(stripRuns.empty());
}

TEST_F(StripOutsideTest, AButtonHotKeyIsIgnoredWhereItMayNotFire) {
    StripModel& m = makeOutside();
    // A command given the editor's bundle ID.
    const CustomAction editorOnly = customCommand("Docs", editorID);
    m.saveActions({editorOnly});
    setItem(editorID, {{"View", "Show Ruler"}});
    const auto ruler = ButtonTarget::menu(editorID, {"View", "Show Ruler"});
    struct Case {
        std::string name;
        std::function<void()> arrange;
        ButtonTarget target;
    };
    // Each case sets up the front app or trust before the run: this program in front, an app
    // without the set, a command bound to another app, a target missing from the set, an unknown
    // action id, and lost accessibility trust refreshed into the model.
    const std::vector<Case> cases = {
        {"this program in front", [&] { bringToFront(ownPid); }, ruler},
        {"another app in front", [&] { bringToFront(viewerPid); }, ruler},
        {"the other app's command", [&] { bringToFront(viewerPid); },
         ButtonTarget::action(editorOnly.id)},
        {"a button that is gone", [&] { bringToFront(editorPid); },
         ButtonTarget::menu(editorID, {"View", "Gone"})},
        {"a deleted command", [&] { bringToFront(editorPid); },
         ButtonTarget::action(UUID::nameBased("deleted"))},
        {"no trust",
         [&] {
             bringToFront(editorPid);
             reader->trusted = false;
             m.refreshTrust();
         },
         ruler},
    };
    for (const auto& c : cases) {
        c.arrange();
        const auto token = m.feedback().token;
        m.runButtonHotKey(c.target);
        // Running pending work shows that nothing was only deferred.
        loop.runPending();
        // Every case must leave no press, no new feedback token, no notice and no opened link.
        EXPECT_TRUE(reader->presses.empty()) << c.name;
        EXPECT_EQ(m.feedback().token, token) << c.name;
        EXPECT_EQ(m.notice().get(), std::nullopt) << c.name;
        EXPECT_TRUE(desk->openedURLs().empty()) << c.name;
    }

    // A command for every app runs in any app, without telling the panel to hide.
    const CustomAction everywhere = customCommand("Help");
    // Saved without a bundle ID, the command runs with the viewer in front.
    m.saveAction(everywhere);
    bringToFront(viewerPid);
    m.runButtonHotKey(ButtonTarget::action(everywhere.id));
    EXPECT_TRUE(m.inFlightToken());
    // A second run while the first is in flight is refused with a notice.
    m.runButtonHotKey(ButtonTarget::action(everywhere.id));
    EXPECT_EQ(m.notice().get(), "“Help” is already running.");
    loop.runPending();
    // The link opens once, and only after pending work runs.
    EXPECT_EQ(desk->openedURLs(), std::vector<std::string>{"https://example.com/Help"});
    EXPECT_EQ(m.feedback().phase, PressPhase::success);
    EXPECT_FALSE(m.inFlightToken());
    EXPECT_FALSE(m.isCustomRunning(everywhere.id));
    // Advancing the clock would fire any delayed hide; pressed stays empty.
    loop.advance(1);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(StripOutsideTest, ANoticesLinkThatCannotOpenSaysWhyInTheNotice) {
    StripModel& m = makeOutside();
    // A strip showing a single item gets the sparse menu notice with its link.
    showWith(Items{item("Edit", "Show Ruler")});
    ASSERT_EQ(m.noticeLink().get(), SparseMenuHint::communityURL());
    m.openNoticeLink();
    loop.runPending();
    EXPECT_EQ(desk->openedURLs(), std::vector<std::string>{SparseMenuHint::communityURL()});
    EXPECT_EQ(m.notice().get(), std::string(SparseMenuHint::text)) << "opened: nothing to tell";

    // Makes the next open fail with this message; the notice then gives the link's title and the
    // error.
    desk->setOpenURLError("xdg-open ended with status 4.");
    m.openNoticeLink();
    loop.runPending();
    EXPECT_EQ(m.notice().get(), CustomActionPerformer::linkFailedText(
                                    "Ask for a Preset", "xdg-open ended with status 4."));
    EXPECT_EQ(m.noticeLink().get(), std::nullopt) << "the failure is no link to open again";
}

TEST_F(StripOutsideTest, ACommandThatFailsFromItsHotKeyBringsTheHiddenStripUpToSayWhy) {
    StripModel& m = makeOutside();
    const CustomAction help = customCommand("Help");
    m.saveAction(help);
    bringToFront(viewerPid);
    // The strip comes up first (which clears an old notice), then shows why.
    std::vector<std::optional<std::string>> noticeWhenShown;
    // Records the notice at the moment the strip is brought up, then makes it visible so that
    // later runs see it as shown.
    m.onShowOnScreen = [&] {
        noticeWhenShown.push_back(m.notice().get());
        m.setVisible(true);
    };
    desk->setOpenURLError("xdg-open ended with status 4.");
    m.runButtonHotKey(ButtonTarget::action(help.id));
    loop.runPending();
    // The notice was still empty when the strip came up, so the failure text was set after
    // showing.
    EXPECT_EQ(noticeWhenShown, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_EQ(m.notice().get(),
              CustomActionPerformer::linkFailedText("Help", "xdg-open ended with status 4."));

    // Shown already: nothing more to bring up.
    m.runButtonHotKey(ButtonTarget::action(help.id));
    loop.runPending();
    // The strip is already visible, so onShowOnScreen is not called again.
    EXPECT_EQ(noticeWhenShown.size(), 1u);
    // A run that works brings nothing up.
    m.setVisible(false);
    // Without the error the run succeeds, and success brings nothing up.
    desk->setOpenURLError(std::nullopt);
    m.runButtonHotKey(ButtonTarget::action(help.id));
    loop.runPending();
    EXPECT_EQ(noticeWhenShown.size(), 1u);
}

TEST_F(StripOutsideTest, AKeysSlotSendsItsKeysAndStaysOpenOrTellsThatItIsGone) {
    StripModel& m = makeOutside();
    launchChat();
    AppSetStore sets;
    // Seeds the chat app's set from its built-in preset.
    sets.store(AppSet::seeded(chatID, "Chat", MenuPreset::preset(chatID)));
    m.saveAppSets(sets);
    std::optional<ButtonHotKeyCandidate> keysSlot;
    // Takes the first candidate of the chat app whose paths are all keys paths; all_of is true for
    // no paths at all, so empty candidates are ruled out first.
    for (const auto& c : m.hotKeyCandidates()) {
        if (c.bundleID == chatID && !c.paths.empty() &&
            std::all_of(c.paths.begin(), c.paths.end(), MenuPreset::isKeysPath)) {
            keysSlot = c;
            break;
        }
    }
    ASSERT_TRUE(keysSlot) << "the chat app's preset has a keys slot";

    // A keys slot posts keystrokes to the app's process instead of pressing a menu item.
    m.runButtonHotKey(keysSlot->target);
    EXPECT_TRUE(reader->presses.empty()) << "keystroke paths are never pressed";
    EXPECT_TRUE(m.inFlightToken());
    // Posting finishes later, so the test waits until the feedback leaves the pressed phase.
    settle([&] { return m.feedback().phase != PressPhase::pressed; });
    EXPECT_EQ(m.feedback().phase, PressPhase::success);
    // The keystrokes went to the chat app's pid.
    EXPECT_FALSE(poster->postedTo(510).empty());
    EXPECT_FALSE(m.inFlightToken());
    loop.advance(1);
    EXPECT_TRUE(pressed.empty()) << "a run outside a click does not hide the strip";

    // The same slot for an app without preset keys.
    bringToFront(editorPid);
    showWith(editorItems());
    // The editor gets the same keys paths but has no preset keys, so the run ends with the slot's
    // not-in-menu notice and a rescan, with no press.
    setItem(editorID, keysSlot->paths);
    const std::size_t scans = reader->scans.size();
    m.runButtonHotKey(ButtonTarget::menu(editorID, keysSlot->paths.front()));
    EXPECT_TRUE(reader->presses.empty());
    EXPECT_EQ(m.notice().get(), "“" + keysSlot->name + "” is no longer in the menu.");
    EXPECT_EQ(reader->scans.size(), scans + 1);
}

TEST_F(StripOutsideTest, ARunFromTheCheatSheetIsRecordedOnlyWhileSuggestionsAreOn) {
    StripModel& m = makeOutside();
    showWith(editorItems());
    // The fourth editor item is Show Ruler, as the expected search run confirms.
    const MenuItemInfo ruler = editorItems()[3];
    // A search source with the item info reports a search run, not a strip run.
    m.runMenuCommand({ruler.path}, editorPid, UsageSource::search, editorID, ruler.title, ruler);
    reader->answerPress(0, PressResult::pressed);
    EXPECT_EQ(searchRuns, std::vector<std::string>{"Show Ruler@" + editorID});
    EXPECT_TRUE(stripRuns.empty());
    const auto recorded = usage->log;
    EXPECT_FALSE(recorded.isEmpty());

    StripPreferences prefs = m.prefs().get();
    // With both suggestions and shortcut tips off, the run is neither reported nor recorded.
    prefs.suggestions = false;
    prefs.shortcutTips = false;
    m.setPrefs(prefs);
    m.runMenuCommand({ruler.path}, editorPid, UsageSource::search, editorID, ruler.title, ruler);
    reader->answerPress(1, PressResult::pressed);
    EXPECT_EQ(searchRuns.size(), 1u);
    // The usage log is unchanged from before.
    EXPECT_EQ(usage->log, recorded);
}

TEST_F(StripOutsideTest, ASuggestionFollowsRepeatedSearchRunsOfTheTargetOnly) {
    StripModel& m = makeOutside();
    const Items few = {item("View", "Show Ruler"), item("Format", "Align Left"),
                       item("Tools", "Word Count")};
    // Only the first two items are on the strip; Word Count is reached by search.
    showWith({few[0], few[1]});
    // Three search runs, each answered and followed by the strip's open scan.
    for (int run = 0; run < 3; ++run) {
        m.runMenuCommand({few[2].path}, editorPid, UsageSource::search, editorID, "Word Count",
                         few[2]);
        reader->answerPress(reader->presses.size() - 1, PressResult::pressed);
        answerOpenScan({few[0], few[1]});
    }
    // Only the enabled flag is set; the other gate fields keep their defaults.
    const SuggestGate gate{.enabled = true};
    const Date now = loop.now();
    auto offer = m.suggestionAfterSearchRun(few[2], editorID, gate, now);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->key.path, (Path{"Tools", "Word Count"}));
    EXPECT_EQ(offer->appName, "Editor");
    // Another bundle ID gets no offer while the editor is in front, and neither does an item
    // already on the strip.
    EXPECT_FALSE(m.suggestionAfterSearchRun(few[2], "com.example.viewer", gate, now))
        << "not the app in front";
    EXPECT_FALSE(m.suggestionAfterSearchRun(few[0], editorID, gate, now)) << "on the strip";
}

TEST_F(StripOutsideTest, CheckAccessReadsTheTargetAndTheFileManager) {
    StripModel& m = makeOutside();
    std::vector<AccessHealth::Verdict> verdicts;
    auto check = [&] { m.checkAccess([&](AccessHealth::Verdict v) { verdicts.push_back(v); }); };

    // With a file manager running, the check reads it after the front app.
    desktop->launch(520, StripModel::fileManagerBundleID, "Files");
    check();
    ASSERT_EQ(reader->scans.size(), 1u);
    EXPECT_EQ(reader->scans[0].pid, editorPid);
    // The editor answers with no items, then the file manager read fails with nullopt; the verdict
    // is broken.
    reader->answer(0, Items{});
    ASSERT_EQ(reader->scans.size(), 2u);
    EXPECT_EQ(reader->scans[1].pid, 520);
    reader->answer(1, std::nullopt);
    loop.runPending();
    EXPECT_EQ(verdicts, std::vector{AccessHealth::Verdict::broken});

    // Records a failed health entry for an unrelated pid.
    m.recordHealth(777, 0);
    ASSERT_FALSE(m.health().failedApps.empty());
    check();
    reader->answer(2, Items{});
    // This time the second read returns items, which gives ok.
    reader->answer(3, editorItems());
    loop.runPending();
    EXPECT_EQ(verdicts.back(), AccessHealth::Verdict::ok);
    EXPECT_TRUE(m.health().failedApps.empty()) << "a read with items clears the record";

    // Without trust, no read starts, the verdict is notAllowed, and the trust timer starts.
    reader->trusted = false;
    check();
    loop.runPending();
    EXPECT_EQ(verdicts.back(), AccessHealth::Verdict::notAllowed);
    EXPECT_EQ(reader->scans.size(), 4u);
    EXPECT_TRUE(m.trustTimerRunning());
}

TEST_F(StripOutsideTest, WithoutTargetOrFileManagerAccessIsFineWithoutReading) {
    // No front app is set before the model is made.
    workspace->setFrontmost(std::nullopt);
    StripModel& m = makeOutside();
    std::optional<AccessHealth::Verdict> verdict;
    m.checkAccess([&](AccessHealth::Verdict v) { verdict = v; });
    loop.runPending();
    // With nothing to read, the verdict is ok without any scan.
    EXPECT_EQ(verdict, AccessHealth::Verdict::ok);
    EXPECT_TRUE(reader->scans.empty());
}

TEST_F(StripOutsideTest, AccessPromptSettingsPaneAndPause) {
    auto deps = runsDependencies();
    // The simulated accessibility lets the desktop count prompts.
    deps.accessibility = std::make_shared<SimAccessibility>(desktop);
    StripModel& m = make(std::move(deps));
    // While access is granted, asking for it shows no prompt.
    m.promptForAccess();
    EXPECT_EQ(desktop->promptCount(), 0) << "access is granted";
    desktop->setTrusted(false);
    reader->trusted = false;
    m.promptForAccess();
    EXPECT_EQ(desktop->promptCount(), 1);

    // The settings button asks for access too: this desktop has no pane for it, so the request
    // is what turns access on, and no link of another system is sent to be opened.
    m.openAccessibilityPrivacyPane();
    EXPECT_EQ(desktop->promptCount(), 2);
    EXPECT_TRUE(desk->openedURLs().empty());

    const Date now = loop.now();
    EXPECT_TRUE(m.pauseAllows(now));
    // A pause with no apps and an end time blocks until that time and allows again at it.
    m.setPause(StripPause{{}, now + 60});
    EXPECT_FALSE(m.pauseAllows(now));
    EXPECT_TRUE(m.pauseAllows(now + 60));
    // A pause that names the editor and has no end blocks only while the editor is in front.
    m.setPause(StripPause{{editorID}, std::nullopt});
    EXPECT_FALSE(m.pauseAllows(now));
    bringToFront(viewerPid);
    EXPECT_TRUE(m.pauseAllows(now));
}

}  // namespace
}  // namespace vz::test
