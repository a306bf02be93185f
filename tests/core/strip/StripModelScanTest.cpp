/*
 * Tests how the strip model reads the front app's menus through the reader and keeps the results
 * in a per-app cache. A scan younger than two seconds is reused unless it is forced, and a scan
 * asked for while another runs replaces it. An answer for an app that is no longer in front only
 * fills the cache. A failed read keeps the current row and is recorded in health, and failures in
 * three distinct apps report broken access once. The same reads also serve search candidates, the
 * editor's menu items and pick entries. The second fixture swaps in the real TreeMenuReader over
 * simulated accessibility and waits on the loop for posted results.
 */
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/configuration/AppSetCandidates.hpp"
#include "core/search/MenuSearch.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {
namespace {

// The steps add up on the clock after showWith's first read. At 1.999 s the cache is still fresh.
// At 2.000 s it is stale, and that read is answered at 2.0. A forced read at 2.1 is answered at
// once. At 2.6 that answer is 0.5 s old, so nothing is read.
TEST_F(StripModelTest, AFreshScanIsReusedForTwoSecondsAndStaleAtExactlyTwo) {
    StripModel& m = make();
    showWith(editorItems());
    ASSERT_EQ(reader->scans.size(), 1u);

    struct Step {
        double advance;
        bool force;
        std::size_t reads;
    };
    // After each step the number of reads so far; every read is answered at once, so its answer
    // is the cache's new date.
    const std::vector<Step> steps = {
        {1.999, false, 1},  // fresh: nothing read
        {0.001, false, 2},  // exactly 2.0 s old: stale
        {0.1, true, 3},     // forced: read although fresh
        {0.5, false, 3},
    };
    for (const auto& step : steps) {
        loop.advance(step.advance);
        m.scan(step.force);
        EXPECT_EQ(reader->scans.size(), step.reads) << step.advance << " " << step.force;
        // This answers only when the step made its expected read and the newest request has `done`
        // set, so a reused cache gets no second answer.
        if (reader->scans.size() == step.reads && reader->scans.back().done) {
            reader->answerLast(editorItems());
        }
    }
}

// Clearing the published items leaves the cache alone, so a scan(false) with an entry of age zero
// republishes the cached items and makes no second read.
TEST_F(StripModelTest, AFreshCacheRepublishesItsItemsWithoutReading) {
    StripModel& m = make();
    showWith(editorItems());
    m.setItems({});
    m.scan(false);
    EXPECT_EQ(m.items().get(), editorItems());
    EXPECT_EQ(reader->scans.size(), 1u);
}

// setVisible(true) starts read 0. No cache entry exists yet, so scan(false) cannot reuse anything
// and starts read 1 in its place.
TEST_F(StripModelTest, AScanAskedForDuringAScanReplacesIt) {
    StripModel& m = make();
    m.setVisible(true);
    EXPECT_TRUE(m.isScanning());
    EXPECT_TRUE(m.isReading().get());
    m.scan(false);
    ASSERT_EQ(reader->scans.size(), 2u) << "no fresh entry yet: the running scan is replaced";

    // The answer to the replaced read 0 is ignored by both the items and the cache, and scanning
    // goes on. Only read 1's answer publishes items and clears both isScanning and isReading.
    reader->answer(0, Items{item("File", "Old Answer")});
    EXPECT_TRUE(m.items()->empty()) << "the replaced scan's answer is dropped";
    EXPECT_TRUE(m.cache().empty());
    EXPECT_TRUE(m.isScanning());

    reader->answer(1, editorItems());
    EXPECT_EQ(m.items().get(), editorItems());
    EXPECT_FALSE(m.isScanning());
    EXPECT_FALSE(m.isReading().get());
}

// The strip is hidden and the viewer brought to front before read 0 returns. The editor's items
// are still stored under editorPid, but they are not published because the editor is no longer in
// front.
TEST_F(StripModelTest, AScanOfAnAppNoLongerInFrontOnlyFillsTheCache) {
    StripModel& m = make();
    m.setVisible(true);
    m.setVisible(false);
    workspace->activate(viewerPid);
    reader->answer(0, editorItems());
    EXPECT_EQ(m.cache().at(editorPid).items, editorItems());
    EXPECT_TRUE(m.items()->empty());
}

// After 3 s the entry is stale, so scan(false) reads again. The nullopt answer leaves both items
// and buttons as they were and adds editorPid to failedApps.
TEST_F(StripModelTest, AFailedReadKeepsTheRowAndCountsTowardBrokenAccess) {
    StripModel& m = make();
    int broken = 0;
    m.onAccessBroken = [&] { ++broken; };
    showWith(editorItems());
    const auto row = m.buttons().get();

    loop.advance(3);
    m.scan(false);
    reader->answerLast(std::nullopt);
    EXPECT_EQ(m.items().get(), editorItems());
    EXPECT_EQ(m.buttons().get(), row);
    EXPECT_EQ(m.health().failedApps, (std::set<std::int32_t>{editorPid}));

    // Three distinct apps reading nothing while trusted: reported once.
    desktop->launch(503, "com.example.third", "Third");
    // Each activation starts a read that is answered here without calling scan. An empty list
    // counts as reading nothing, just as nullopt does, so the viewer, app 503 and the editor make
    // three failing apps.
    workspace->activate(viewerPid);
    reader->answerLast(Items{});
    workspace->activate(503);
    reader->answerLast(std::nullopt);
    EXPECT_EQ(broken, 1);
    workspace->activate(viewerPid);
    // A later forced read of the viewer that again finds nothing does not report broken access a
    // second time.
    loop.advance(3);
    m.scan(true);
    reader->answerLast(Items{});
    EXPECT_EQ(broken, 1);
}

// With reader->fixed set to one MenuTarget, a failed read leaves failedApps empty.
TEST_F(StripModelTest, AReaderBoundToOneAppRecordsNoHealth) {
    reader->fixed = MenuTarget{editorPid, "Editor", "com.example.editor"};
    StripModel& m = make();
    m.setVisible(true);
    reader->answerLast(std::nullopt);
    EXPECT_TRUE(m.health().failedApps.empty());
}

// A row of at most one button sets both the sparse-menu notice and its community link.
TEST_F(StripModelTest, TheFewCommandsHintShowsOncePerAppAndNeverReplacesANotice) {
    StripModel& m = make();
    showWith(Items{item("Edit", "Show Ruler")});
    ASSERT_LE(m.fullRow().size(), 1u);
    EXPECT_EQ(m.notice().get(), std::string(SparseMenuHint::text));
    EXPECT_EQ(m.noticeLink().get(), SparseMenuHint::communityURL());

    // Switching apps clears the notice; coming back does not show it again.
    workspace->activate(viewerPid);
    EXPECT_EQ(m.notice().get(), std::nullopt);
    EXPECT_EQ(m.noticeLink().get(), std::nullopt);
    workspace->activate(editorPid);
    loop.advance(3);
    m.scan(false);
    reader->answerLast(Items{item("Edit", "Show Ruler")});
    EXPECT_EQ(m.notice().get(), std::nullopt);

    // A full row gives no hint.
    desktop->launch(503, "com.example.third", "Third");
    // App 503 has never been hinted, but a full row of editorItems shows no notice.
    workspace->activate(503);
    reader->answerLast(editorItems());
    EXPECT_EQ(m.notice().get(), std::nullopt);
}

// With a fresh cache, menuCandidates answers synchronously with MenuSearch::candidates of the
// cached items. At age 2 s it must read first, so `got` stays empty until the answer arrives.
TEST_F(StripModelTest, SearchCandidatesComeFromAFreshCacheOrANewRead) {
    StripModel& m = make();
    std::optional<SearchSnapshot> got;
    auto ask = [&] {
        got.reset();
        m.menuCandidates([&](auto candidates) { got = std::move(candidates); });
    };

    showWith(editorItems());
    ask();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pid, editorPid);
    EXPECT_EQ(got->items, MenuSearch::candidates(editorItems()));
    EXPECT_EQ(reader->scans.size(), 1u);

    loop.advance(2);
    ask();
    EXPECT_FALSE(got);
    ASSERT_EQ(reader->scans.size(), 2u);
    Items more = editorItems();
    more.push_back(item("Tools", "Check Spelling"));
    reader->answerLast(more);
    ASSERT_TRUE(got);
    EXPECT_EQ(m.items().get(), more) << "the read refreshes the target's items";
    EXPECT_FALSE(m.isScanning());

    // A failed read leaves `got` empty, whether or not the callback runs.
    loop.advance(3);
    ask();
    reader->answerLast(std::nullopt);
    EXPECT_FALSE(got);

    // Without trust no read is started (the count stays at 3) and `got` stays empty.
    reader->trusted = false;
    ask();
    EXPECT_FALSE(got);
    EXPECT_EQ(reader->scans.size(), 3u);
}

// cachedMenuItems reads the app for the bundle ID and passes on AppSetCandidates::from of the
// answer. The model's cache stays empty, so asking again starts another read.
TEST_F(StripModelTest, MenuItemsForTheEditorAreReadButNeverCached) {
    StripModel& m = make();
    std::optional<Items> got;
    bool answered = false;
    auto ask = [&](const std::string& bundleID) {
        answered = false;
        m.cachedMenuItems(bundleID, [&](auto items) {
            answered = true;
            got = std::move(items);
        });
    };
    ask("com.example.viewer");
    reader->answerLast(editorItems());
    ASSERT_TRUE(answered);
    EXPECT_EQ(got, AppSetCandidates::from(editorItems()));
    EXPECT_TRUE(m.cache().empty());
    ask("com.example.viewer");
    EXPECT_EQ(reader->scans.size(), 2u) << "read again";

    // The model's own bundle ID and a bundle that is not running both answer nullopt at once, with
    // no read to answer.
    for (const std::string& id : {ownBundleID, std::string("com.example.absent")}) {
        ask(id);
        EXPECT_TRUE(answered);
        EXPECT_EQ(got, std::nullopt) << id;
    }
}

// Two instances of the viewer run (viewerPid and 700), and the read goes to viewerPid. Of 450
// items, 400 entries are returned, while pickItems keeps all 450 under the bundle ID.
TEST_F(StripModelTest, PickEntriesReadTheFirstRunningInstanceAndKeepItsItems) {
    StripModel& m = make();
    std::optional<MenuPickLoad> got;
    auto ask = [&](const std::string& bundleID) {
        got.reset();
        m.readPickEntries(bundleID, [&](MenuPickLoad load) { got = std::move(load); });
    };
    desktop->launch(700, "com.example.viewer", "Viewer 2");

    Items many;
    for (int i = 0; i < 450; ++i) {
        many.push_back(item("Tools", "Tool " + std::to_string(i)));
    }
    ask("com.example.viewer");
    ASSERT_EQ(reader->scans.back().pid, viewerPid);
    reader->answerLast(many);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->kind, MenuPickLoad::Kind::loaded);
    EXPECT_EQ(got->entries.size(), 400u);
    EXPECT_EQ(m.pickItems().at("com.example.viewer").size(), 450u);

    // Storing the editor's pick replaces the viewer's items, leaving one entry.
    ask("com.example.editor");
    reader->answerLast(editorItems());
    EXPECT_EQ(m.pickItems().size(), 1u) << "an earlier pick's items are dropped";
    EXPECT_EQ(m.pickItems().count("com.example.editor"), 1u);

    // The failure kinds are checked in turn. A nullopt read gives failed(), the model's own or an
    // absent bundle gives notRunning(), and lost trust gives untrusted() with no read to answer.
    ask("com.example.editor");
    reader->answerLast(std::nullopt);
    EXPECT_EQ(got, MenuPickLoad::failed());
    ask(ownBundleID);
    EXPECT_EQ(got, MenuPickLoad::notRunning());
    ask("com.example.absent");
    EXPECT_EQ(got, MenuPickLoad::notRunning());
    reader->trusted = false;
    ask("com.example.editor");
    EXPECT_EQ(got, MenuPickLoad::untrusted());
}

// The model over the real menu reader and the simulated desktop's accessibility.
struct StripModelOnDesktopTest : StripModelTest {
    // This is the simulated accessibility over the fixture's desktop, handed to the real reader in
    // makeOnDesktop.
    std::shared_ptr<SimAccessibility> accessibility = std::make_shared<SimAccessibility>(desktop);

    StripModel& makeOnDesktop() {
        auto deps = dependencies();
        // The reads run on the reader's thread, timed by the system's clock.
        deps.reader = std::make_shared<TreeMenuReader<LiveAXSource>>(
            accessibility, std::make_shared<SimRunningApplications>(desktop), loop,
            SystemClock::shared());
        return make(std::move(deps));
    }
    // Drains posted work until the scan ends. A waitForPosted that returns false fails the
    // assertion and returns from this helper.
    void waitForScan() {
        while (model->isScanning()) {
            ASSERT_TRUE(loop.waitForPosted());
        }
    }
};

// Four top menus with one item each end up as a row in the buttons state with three buttons.
TEST_F(StripModelOnDesktopTest, ScansTheAppInFrontIntoARow) {
    SimApp* editor = desktop->app(editorPid);
    editor->addItem(editor->addMenu("Editor"), {.title = "About Editor"});
    editor->addItem(editor->addMenu("Insert"), {.title = "Insert Table"});
    editor->addItem(editor->addMenu("View"), {.title = "Show Ruler"});
    editor->addItem(editor->addMenu("Arrange"), {.title = "Group Shapes"});

    StripModel& m = makeOnDesktop();
    m.setVisible(true);
    waitForScan();
    EXPECT_EQ(m.rowState().kind, StripModel::RowState::Kind::buttons);
    EXPECT_EQ(m.buttons()->size(), 3u);
}

// After the first scan, a 1.0 s delay on every message is set, and 2.5 s later the entry is stale.
// The new read then times out, so the row is unchanged and the editor is recorded as failed.
TEST_F(StripModelOnDesktopTest, AnAppThatDoesNotAnswerInTimeLeavesTheRowAsItWas) {
    SimApp* editor = desktop->app(editorPid);
    editor->addItem(editor->addMenu("Editor"), {.title = "About Editor"});
    editor->addItem(editor->addMenu("Insert"), {.title = "Insert Table"});
    editor->addItem(editor->addMenu("View"), {.title = "Show Ruler"});
    StripModel& m = makeOnDesktop();
    m.setVisible(true);
    waitForScan();
    const auto row = m.buttons().get();
    ASSERT_FALSE(row.empty());

    // Every message now takes longer than the reader's time limit.
    editor->setMessageDelay(1.0);
    loop.advance(2.5);
    m.scan(false);
    waitForScan();
    EXPECT_EQ(m.buttons().get(), row);
    EXPECT_EQ(m.health().failedApps, (std::set<std::int32_t>{editorPid}));
}

}  // namespace
}  // namespace vz::test
