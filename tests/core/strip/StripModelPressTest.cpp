/*
 * Tests what a press on a strip button does: the reader performs it, its flash moves from pressed
 * to success or failure, a notice explains a failure, usage is recorded, the panel hears of it
 * through onPressed, and the app is rescanned. StripPressTest injects a held context probe and a
 * suggestion center it keeps as usage, and records every onPressed flag. shown finds a button by
 * title and flash reads that button's current phase. The tests answer the simulated reader by
 * press index and step the loop's clock to check flash and hide timing; the last test runs over
 * the tree menu reader and the simulated app.
 */
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/suggestions/UsageStore.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {
namespace {

struct StripPressTest : StripModelTest {
    HeldProbe probe;
    SimScreenReader screenReader;
    SuggestionCenter* usage = nullptr;
    // One entry per onPressed call: whether the press opens a window.
    std::vector<bool> pressed;

    StripModel& makePressModel() {
        auto deps = dependencies();
        deps.contextProbe = probe.function();
        deps.suggestions = [this](Defaults& d, PersistenceQueue& p, bool enabled) {
            auto made = std::make_unique<SuggestionCenter>(d, p, enabled, loop, loop, screenReader);
            usage = made.get();
            return made;
        };
        StripModel& m = make(std::move(deps));
        m.onPressed = [this](bool opensWindow) { pressed.push_back(opensWindow); };
        return m;
    }
    const StripButton& shown(const std::string& title) {
        for (const auto& b : model->buttons().get()) {
            if (b.title == title) {
                return b;
            }
        }
        // A missing title fails the test, but a static empty button is returned so callers can go
        // on.
        ADD_FAILURE() << title << " is not shown";
        static StripButton none;
        return none;
    }
    PressPhase flash(const std::string& title) {
        // Looks up the flash by the button's id, so the button must be shown.
        return model->flashes().state(shown(title).id())->phase();
    }
};

TEST_F(StripPressTest, EachFailedPressShowsItsNoticeFlashesAndRescans) {
    struct Case {
        PressResult result;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {PressResult::notFound, "“Show Ruler” is no longer in the menu."},
        {PressResult::disabled, "“Show Ruler” is not available right now."},
        {PressResult::failed, "The app did not answer for “Show Ruler”."},
    };
    StripModel& m = makePressModel();
    showWith(editorItems());
    // Each case presses the same button again; presses are cleared at the end, so index 0 is
    // always this case's press.
    for (const auto& c : cases) {
        const std::size_t scans = reader->scans.size();
        m.press(shown("Show Ruler"));
        ASSERT_EQ(reader->presses.size(), 1u);
        EXPECT_EQ(reader->presses[0].path, (std::vector<std::string>{"View", "Show Ruler"}));
        EXPECT_EQ(flash("Show Ruler"), PressPhase::pressed);
        EXPECT_TRUE(m.inFlightToken());
        reader->answerPress(0, c.result);
        EXPECT_EQ(m.notice().get(), c.notice);
        EXPECT_EQ(flash("Show Ruler"), PressPhase::failure);
        EXPECT_FALSE(m.inFlightToken());
        // A failure drops the editor's cached scan, so the forced rescan reads the app again.
        EXPECT_EQ(m.cache().count(editorPid), 0u);
        ASSERT_EQ(reader->scans.size(), scans + 1) << "a forced rescan";
        // Answering the rescan with the same items keeps Show Ruler shown for the next case.
        reader->answerLast(editorItems());
        loop.advance(0.3);
        EXPECT_EQ(flash("Show Ruler"), PressPhase::idle) << "the failure flash lasts 0.3 s";
        EXPECT_TRUE(pressed.empty());
        // Failed presses are not recorded and never reach onPressed.
        EXPECT_TRUE(usage->log.isEmpty());
        reader->presses.clear();
    }
}

TEST_F(StripPressTest, ASuccessfulPressRecordsUsageTellsThePanelAndRescans) {
    StripModel& m = makePressModel();
    showWith(editorItems());
    m.press(shown("Show Ruler"));
    reader->answerPress(0, PressResult::pressed);
    EXPECT_EQ(flash("Show Ruler"), PressPhase::success);
    // One onPressed call with false, since the title does not end in an ellipsis.
    EXPECT_EQ(pressed, std::vector<bool>{false});
    ASSERT_EQ(usage->log.records.size(), 1u);
    EXPECT_EQ(usage->log.records[0].path, (std::vector<std::string>{"View", "Show Ruler"}));
    EXPECT_EQ(usage->log.records[0].bundleID, "com.example.editor");
    EXPECT_EQ(usage->log.records[0].count, 1);
    ASSERT_TRUE(usage->log.records[0].stripRuns) << "recorded as a press on the strip";
    // Flushing the persistence queue writes the usage log once.
    m.persistence().flush();
    EXPECT_EQ(defaults.writesOf(UsageStore::logKey), 1) << "the log is saved once";
    // Two scans: the one that showed the strip and the rescan after the press.
    EXPECT_EQ(reader->scans.size(), 2u);
    EXPECT_EQ(m.notice().get(), std::nullopt);
    // After 0.25 s the success flash is idle again.
    loop.advance(0.25);
    EXPECT_EQ(flash("Show Ruler"), PressPhase::idle);
}

TEST_F(StripPressTest, ATitleEndingInAnEllipsisHidesTheStripAfterATenthOfASecond) {
    // Both a confirmed and an unconfirmed press of an ellipsis title hide the strip; only the
    // confirmed one flashes success.
    for (PressResult result : {PressResult::pressed, PressResult::unconfirmed}) {
        pressed.clear();
        // Each round makes a fresh model, with pressed cleared first.
        StripModel& m = makePressModel();
        showWith(editorItems());
        const std::size_t scans = reader->scans.size();
        m.press(shown("Export as PDF…"));
        reader->answerPress(reader->presses.size() - 1, result);
        EXPECT_EQ(flash("Export as PDF…"),
                  result == PressResult::pressed ? PressPhase::success : PressPhase::idle);
        EXPECT_EQ(m.cache().count(editorPid), 0u);
        EXPECT_TRUE(m.inFlightToken()) << "the press keeps the strip until it hides";
        const auto run =
            usage->log.record("com.example.editor", {"File", "Export as PDF…"}, std::nullopt);
        EXPECT_TRUE(run) << "the run is recorded";
        // The hide fires at 0.12 s: nothing at 0.119 s, then one call with true once the last
        // 0.001 s passes.
        loop.advance(0.119);
        EXPECT_TRUE(pressed.empty());
        loop.advance(0.001);
        EXPECT_EQ(pressed, std::vector<bool>{true});
        EXPECT_FALSE(m.inFlightToken());
        // No rescan, because the strip is hiding.
        EXPECT_EQ(reader->scans.size(), scans) << "no rescan";
    }
}

TEST_F(StripPressTest, AnOlderPressAnsweringLateChangesNothing) {
    StripModel& m = makePressModel();
    showWith(editorItems());
    m.press(shown("Show Ruler"));
    // The second press replaces the first as the one in flight.
    m.press(shown("Insert Table"));
    // The late notFound answer for the older press shows no notice and starts no rescan.
    reader->answerPress(0, PressResult::notFound);
    EXPECT_EQ(m.notice().get(), std::nullopt);
    EXPECT_EQ(flash("Insert Table"), PressPhase::pressed);
    EXPECT_EQ(flash("Show Ruler"), PressPhase::idle);
    EXPECT_TRUE(m.inFlightToken());
    EXPECT_EQ(reader->scans.size(), 1u);
    reader->answerPress(1, PressResult::pressed);
    EXPECT_EQ(flash("Insert Table"), PressPhase::success);
    EXPECT_FALSE(m.inFlightToken());
}

TEST_F(StripPressTest, ALongPressLooksPressedForAtMostFourTenths) {
    StripModel& m = makePressModel();
    showWith(editorItems());
    m.press(shown("Show Ruler"));
    // The pressed look ends at 0.4 s even without an answer; a later answer still flashes success.
    loop.advance(0.399);
    EXPECT_EQ(flash("Show Ruler"), PressPhase::pressed);
    loop.advance(0.001);
    EXPECT_EQ(flash("Show Ruler"), PressPhase::idle);
    loop.advance(0.1);
    reader->answerPress(0, PressResult::pressed);
    EXPECT_EQ(flash("Show Ruler"), PressPhase::success);
}

TEST_F(StripPressTest, PressesThatCannotRunAreIgnoredWithoutFeedback) {
    StripModel& m = makePressModel();
    showWith(Items{item("View", "Show Ruler"), item("Insert", "Insert Table")});
    // Index 2 is past the two buttons and -1 is negative, so neither presses anything.
    m.pressButton(2);
    m.pressButton(-1);
    // A copy with a changed title matches no shown button and is ignored.
    StripButton stale = shown("Show Ruler");
    stale.title = "Show Rulers";
    m.press(stale);
    EXPECT_TRUE(reader->presses.empty());
    // The feedback token stays at its starting 0.
    EXPECT_EQ(m.feedback().token, 0);

    // The app quit without the strip hearing of it yet.
    desktop->terminate(editorPid);
    // The editor's process is gone, so button 0 is not pressed.
    m.pressButton(0);
    EXPECT_TRUE(reader->presses.empty());
    EXPECT_EQ(m.feedback().token, 0);
}

// A digit presses the button the strip showed with it, wherever the replacing row put it, or
// nothing once it is gone.
TEST_F(StripPressTest, AButtonPressedByItsIdIsFoundWhereverItStandsNow) {
    StripModel& m = makePressModel();
    showWith(Items{item("View", "Show Ruler"), item("Insert", "Insert Table")});
    const std::string table = shown("Insert Table").id();
    const std::string ruler = shown("Show Ruler").id();
    // Hiding and waiting out scanFreshness makes the next show read the app again.
    m.setVisible(false);
    loop.advance(StripModel::scanFreshness);
    showWith(Items{item("File", "Print"), item("Insert", "Insert Table")});
    // Insert Table keeps its id in the new row, now at index 1.
    ASSERT_EQ(m.buttons().get()[1].id(), table);

    // Ruler's id is no longer shown, so pressing it does nothing.
    m.pressButton(ruler);
    EXPECT_TRUE(reader->presses.empty());
    m.pressButton(table);
    ASSERT_EQ(reader->presses.size(), 1u);
    EXPECT_EQ(reader->presses[0].path, (std::vector<std::string>{"Insert", "Insert Table"}));
}

TEST_F(StripPressTest, AContextPressChecksTheSelectionFirst) {
    StripModel& m = makePressModel();
    showWith(writerItems());
    // The held probe answers with a text selection, which adds context buttons such as Look Up.
    probe.answerLast(StripContext::textSelection());
    ASSERT_EQ(m.buttons()->back().title, "Look Up");

    // Unchanged: the reader performs the context action.
    m.press(shown("Bold"));
    // The press asks the probe again, and an unchanged selection lets the reader perform the bold
    // action.
    probe.answerLast(StripContext::textSelection());
    ASSERT_EQ(reader->presses.size(), 1u);
    EXPECT_EQ(reader->presses[0].action, (ContextAction{ContextAction::Kind::bold, std::nullopt}));
    reader->answerPress(0, PressResult::pressed);
    EXPECT_TRUE(usage->log.isEmpty()) << "context presses are not recorded";
    EXPECT_EQ(pressed, std::vector<bool>{false});

    // The selection went away: nothing is pressed, no notice, the row follows the selection.
    reader->answerLast(writerItems());
    const std::size_t scans = reader->scans.size();
    m.press(shown("Italic"));
    // With the selection gone, Italic is not performed; the context becomes none and a rescan
    // follows.
    probe.answerLast(StripContext::none());
    EXPECT_EQ(reader->presses.size(), 1u);
    EXPECT_EQ(m.notice().get(), std::nullopt);
    EXPECT_EQ(m.context().get(), StripContext::none());
    EXPECT_EQ(flash("Insert Table"), PressPhase::idle);
    EXPECT_FALSE(m.inFlightToken());
    EXPECT_EQ(reader->scans.size(), scans + 1);
    // onPressed still holds only the Bold press.
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(StripPressTest, WithoutAPerformerKeysAndCustomCommandsEndAtOnce) {
    StripModel& m = makePressModel();
    // No performer is injected, so pressing the custom command ends at once without a flash.
    m.setActions({customCommand("Docs")});
    showWith(editorItems());
    m.press(shown("Docs"));
    EXPECT_EQ(flash("Docs"), PressPhase::idle);
    EXPECT_FALSE(m.inFlightToken());
    EXPECT_TRUE(m.actionsInFlight().isEmpty());

    // An app whose built-in strip sends keys.
    desktop->launch(510, "com.tinyspeck.slackmacgap", "Chat");
    // Activating the chat app and answering its scan shows its preset buttons, such as Huddle and
    // Mute.
    workspace->activate(510);
    reader->answerLast(editorItems());
    m.press(shown("Huddle"));
    EXPECT_EQ(flash("Huddle"), PressPhase::idle);
    EXPECT_FALSE(m.inFlightToken());
    EXPECT_TRUE(reader->presses.empty()) << "keys never go through the menus";

    // With this program in front the keys would reach the wrong app.
    workspace->setFrontmost(ownPid);
    // With this program in front, a keys press is refused with a notice and no feedback.
    const auto token = m.feedback().token;
    m.press(shown("Mute"));
    EXPECT_EQ(m.notice().get(), "Bring the target app to the front first.");
    EXPECT_EQ(m.feedback().token, token) << "nothing flashes";
    EXPECT_TRUE(pressed.empty());
}

// The model over the real menu reader: presses reach the simulated app.
TEST_F(StripModelTest, PressesReachTheSimulatedApp) {
    SimApp* editor = desktop->app(editorPid);
    editor->addItem(editor->addMenu("Editor"), {.title = "About Editor"});
    editor->addItem(editor->addMenu("View"), {.title = "Show Ruler"});
    editor->addItem(editor->addMenu("Format"), {.title = "Bold"});
    editor->addItem(editor->addMenu("Insert"), {.title = "Insert Table"});
    auto deps = dependencies();
    // The tree reader over the simulated accessibility and running apps, with the system clock.
    deps.reader = std::make_shared<TreeMenuReader<LiveAXSource>>(
        std::make_shared<SimAccessibility>(desktop),
        std::make_shared<SimRunningApplications>(desktop), loop, SystemClock::shared());
    // The probe answers at once with a text selection, so Bold appears as a context button.
    deps.contextProbe = [](std::int32_t, std::optional<std::string>,
                           std::function<void(StripContext)> done) {
        done(StripContext::textSelection());
    };
    StripModel& m = make(std::move(deps));
    m.setVisible(true);
    // Waits on posted work until scanning stops and the row ends with Bold.
    while (m.isScanning() || m.buttons()->back().title != "Bold") {
        ASSERT_TRUE(loop.waitForPosted());
    }
    std::vector<bool> pressed;
    m.onPressed = [&](bool opens) { pressed.push_back(opens); };
    for (const std::string title : {"Show Ruler", "Bold"}) {
        auto buttons = m.buttons().get();
        auto button = std::find_if(buttons.begin(), buttons.end(),
                                   [&](const StripButton& b) { return b.title == title; });
        ASSERT_NE(button, buttons.end()) << title;
        m.press(*button);
        // Bold, a context press, makes the second onPressed call.
        while (pressed.size() < (title == "Bold" ? 2u : 1u)) {
            ASSERT_TRUE(loop.waitForPosted());
        }
    }
    std::vector<std::vector<std::string>> paths;
    // The simulated desktop logs each press that reaches the app, in order.
    for (const auto& press : desktop->presses()) {
        paths.push_back(press.path);
    }
    EXPECT_EQ(paths,
              (std::vector<std::vector<std::string>>{{"View", "Show Ruler"}, {"Format", "Bold"}}));
}

}  // namespace
}  // namespace vz::test
