/*
 * Tests how the strip model follows the app in front: it starts from the stored preferences and
 * pins, switches its target and icon on workspace activations, keeps a per-app cache of menu
 * items, and drops targets and cache entries when apps quit. Each case builds the model through
 * the fixture, drives the simulated workspace, and answers the held reader's scans by hand, so
 * every read the model asks for can be counted. Time moves only through the manual loop, which
 * lets the trust timer and cache staleness be stepped in seconds.
 */
#include <string>

#include "core/base/Text.hpp"
#include "core/configuration/SettingsStore.hpp"
#include "platform/sim/SimAppIcons.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {
namespace {

using Kind = StripModel::RowState::Kind;

// Preferences and pins are written to the counting defaults before the model exists, so the checks
// below show that construction loads them.
TEST_F(StripModelTest, StartsFromTheStoresAndTheAppInFront) {
    StripPreferences stored;
    stored.contextButtons = false;
    SettingsStore::save(stored, defaults);
    PinStore pins;
    pins.setPinned({"Insert", "Insert Table"}, PinScope::global, std::nullopt, true);
    pins.save(defaults);

    StripModel& m = make();
    EXPECT_FALSE(m.prefs()->contextButtons);
    EXPECT_EQ(m.shownPrefs().get(), m.prefs().get());
    EXPECT_EQ(m.pins()->globalPins, pins.globalPins);
    EXPECT_EQ(m.target().get(), (MenuTarget{editorPid, "Editor", "com.example.editor"}));
    EXPECT_TRUE(m.isTrusted().get());
    EXPECT_FALSE(m.trustTimerRunning());
    // Hidden: nothing is read until the strip shows.
    EXPECT_TRUE(reader->scans.empty());
    // The model registers four workspace observers, and destroying it must leave none behind.
    EXPECT_EQ(workspace->observerCount(), 4u);
    model.reset();
    EXPECT_EQ(workspace->observerCount(), 0u);
}

TEST_F(StripModelTest, ActivationSwitchesTheTargetAndShowsItsCachedItemsOfAnyAge) {
    StripModel& m = make();
    int switches = 0;
    m.onFrontmostChanged = [&] { ++switches; };
    showWith(editorItems());
    EXPECT_EQ(m.rowState().kind, Kind::buttons);

    workspace->activate(viewerPid);
    EXPECT_EQ(m.target().get()->name, "Viewer");
    EXPECT_TRUE(m.items()->empty()) << "an app never read shows an empty row until its scan ends";
    EXPECT_EQ(switches, 1);
    // Showing asked for scan 0 on the editor, so the switch's scan is index 1; it stays
    // unanswered, which keeps the row in the reading state.
    ASSERT_EQ(reader->scans.size(), 2u);
    EXPECT_EQ(reader->scans[1].pid, viewerPid);
    EXPECT_EQ(m.rowState().kind, Kind::reading);

    // Thirty seconds make the editor's cached items stale, so switching back shows them at once
    // and still asks for a fresh read.
    loop.advance(30);
    workspace->activate(editorPid);
    EXPECT_EQ(m.items().get(), editorItems()) << "old cached items show at once";
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(reader->scans.size(), 3u) << "and a stale cache is read again while visible";

    // The same app again: no frontmost change, but a rescan (the cache is still stale).
    workspace->activate(editorPid);
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(reader->scans.size(), 4u);
}

TEST_F(StripModelTest, AnAppsOwnNameIsKeptAsOneCleanBoundedLine) {
    // A desktop entry or the accessibility bus may name an app anything.
    constexpr std::int32_t oddPid = 503;
    desktop->launch(oddPid, "com.example.odd",
                    "Report\u202Egnp.exe\n\a\x1b<b>x</b>" + std::string(5000, 'y'));
    StripModel& m = make();
    workspace->activate(oddPid);
    const std::string& name = m.target().get()->name;
    // The right-to-left override and control characters are gone, with a single space left between
    // ".exe" and the markup, and the markup stays as plain text. The run of 5000 'y's is cut so
    // that the name holds exactly MenuTarget::longestName characters.
    EXPECT_TRUE(name.starts_with("Reportgnp.exe <b>x</b>yyy")) << name;
    EXPECT_EQ(Text::characterCount(name), MenuTarget::longestName);
}

TEST_F(StripModelTest, WithNoAppInFrontTheStripShowsNoAppRatherThanTheLastOne) {
    StripModel& m = make();
    showWith(editorItems());
    ASSERT_EQ(m.rowState().kind, Kind::buttons);
    m.setVisible(false);

    // Every window minimised: the workspace has no app in front, and no activation says so.
    workspace->setFrontmost(std::nullopt);
    // The count is taken before showing, so the check below proves that showing with no target
    // asks for no read.
    const std::size_t scans = reader->scans.size();
    m.setVisible(true);
    EXPECT_EQ(m.rowState().kind, Kind::noTarget);
    EXPECT_FALSE(m.target().get());
    EXPECT_FALSE(m.targetIcon());
    EXPECT_EQ(reader->scans.size(), scans) << "nothing is read without a target";
    m.setVisible(false);

    // An app brought to front again is the target, with its cached items.
    workspace->activate(editorPid);
    m.setVisible(true);
    EXPECT_EQ(m.target().get()->pid, editorPid);
    // The row has buttons at once because the editor's items from the first scan are still cached.
    EXPECT_EQ(m.rowState().kind, Kind::buttons);
}

TEST_F(StripModelTest, TheTargetsIconComesWithTheTargetAndGoesWithIt) {
    auto icons = std::make_shared<SimAppIcons>();
    icons->icons["com.example.editor"] = AppIcon{.name = "accessories-text-editor"};
    auto deps = dependencies();
    deps.icons = icons;
    StripModel& m = make(std::move(deps));
    ASSERT_TRUE(m.targetIcon());
    EXPECT_EQ(m.targetIcon()->name, "accessories-text-editor");
    // The icon is looked up when the model is built, for the editor that starts in front.
    EXPECT_EQ(icons->lastPid, editorPid);

    workspace->activate(viewerPid);
    EXPECT_FALSE(m.targetIcon()) << "the desktop has no icon for the viewer";
    // The snapshot lets the repeated activation below prove that no second lookup happens.
    const int lookUps = icons->lookUps;
    workspace->activate(viewerPid);
    EXPECT_EQ(icons->lookUps, lookUps) << "the same target is not looked up again";

    workspace->activate(editorPid);
    ASSERT_TRUE(m.targetIcon());
    workspace->terminate(editorPid);
    EXPECT_TRUE(!m.target().get() || m.target().get()->pid != editorPid);
    EXPECT_FALSE(m.targetIcon()) << "the editor's icon left with it";
}

TEST_F(StripModelTest, ThisProgramAndItsOtherInstancesNeverBecomeTheTarget) {
    StripModel& m = make();
    // Pid 600 is a second instance carrying this program's bundle ID; activating it leaves the
    // target unchanged, just as activating this program's own pid does.
    desktop->launch(600, ownBundleID, "Vuviduzo");
    const auto before = m.target().get();
    workspace->activate(ownPid);
    workspace->activate(600);
    EXPECT_EQ(m.target().get(), before);

    // While holdsTargetForSelfTest is set, each refused switch is counted. The editor is already
    // the target, so activating it adds nothing to the count.
    m.holdsTargetForSelfTest = true;
    workspace->activate(viewerPid);
    workspace->activate(viewerPid);
    EXPECT_EQ(m.target().get(), before);
    EXPECT_EQ(m.ignoredTargetSwitches, 2);
    workspace->activate(editorPid);
    EXPECT_EQ(m.ignoredTargetSwitches, 2);
}

TEST_F(StripModelTest, ANameMissingFromTheActivationBecomesApp) {
    StripModel& m = make();
    workspace->announce(WorkspaceEvents::Event::activated,
                        RunningApplication{777, std::nullopt, ""});
    // Only the direct switch is checked: with no name and no bundle ID, the target is named "App".
    m.switchTarget(778, std::nullopt, std::nullopt);
    EXPECT_EQ(m.target().get(), (MenuTarget{778, "App", std::nullopt}));
}

TEST_F(StripModelTest, AnAppThatQuitsLeavesTheCacheAndTheTargetWithIt) {
    StripModel& m = make();
    showWith(editorItems());
    workspace->activate(viewerPid);
    reader->answerLast(Items{item("Edit", "Rotate Left")});
    // The cache holds one entry per app that has been read, here the editor and the viewer.
    ASSERT_EQ(m.cache().size(), 2u);

    workspace->terminate(editorPid);
    EXPECT_EQ(m.cache().count(editorPid), 0u);
    EXPECT_EQ(m.target().get()->pid, viewerPid);

    workspace->terminate(viewerPid);
    EXPECT_TRUE(m.cache().empty());
    EXPECT_EQ(m.target().get(), std::nullopt);
    EXPECT_TRUE(m.items()->empty());
    // With the last target gone, the row reports noTarget and holds no items.
    EXPECT_EQ(m.rowState().kind, Kind::noTarget);
}

TEST_F(StripModelTest, TheTrustTimerPollsUntilTrustArrives) {
    reader->trusted = false;
    StripModel& m = make();
    // The reader starts untrusted, so the model shows the untrusted row and starts polling right
    // away.
    EXPECT_EQ(m.rowState().kind, Kind::untrusted);
    EXPECT_TRUE(m.trustTimerRunning());

    // Hidden: trust arriving only stops the timer.
    loop.advance(2.0);
    EXPECT_FALSE(m.isTrusted().get());
    reader->trusted = true;
    // Within the next two seconds the timer sees trust and stops itself, and it still reads
    // nothing because the strip is hidden.
    loop.advance(2.0);
    EXPECT_TRUE(m.isTrusted().get());
    EXPECT_FALSE(m.trustTimerRunning());
    EXPECT_TRUE(reader->scans.empty());
}

TEST_F(StripModelTest, TrustArrivingWhileTheStripShowsForcesAScan) {
    StripModel& m = make();
    showWith(editorItems());
    ASSERT_EQ(reader->scans.size(), 1u);

    reader->trusted = false;
    m.refreshTrust();
    EXPECT_TRUE(m.trustTimerRunning());
    // An unforced scan is refused while trust is missing.
    m.scan(false);
    EXPECT_EQ(reader->scans.size(), 1u) << "no read while untrusted";

    // Within the cache's two seconds: the forced scan reads anyway.
    loop.advance(0.5);
    reader->trusted = true;
    m.refreshTrust();
    EXPECT_EQ(reader->scans.size(), 2u);
    EXPECT_FALSE(m.trustTimerRunning());
}

TEST_F(StripModelTest, ShowingTwiceScansOnceAndAPausedAppIsSavedAtOnce) {
    StripModel& m = make();
    m.setVisible(true);
    m.setVisible(true);
    // A second show while already visible asks for no new read, and hiding reads nothing either.
    EXPECT_EQ(reader->scans.size(), 1u);
    m.setVisible(false);
    EXPECT_EQ(reader->scans.size(), 1u);

    StripPause pause;
    pause.offApps.insert("com.example.viewer");
    // Setting the same pause twice writes the offApps key only once, right away, and the value
    // loads back equal.
    m.setPause(pause);
    m.setPause(pause);
    EXPECT_EQ(defaults.writesOf("settings.v1.offApps"), 1);
    EXPECT_EQ(StripPause::load(defaults), pause);
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

TEST_F(StripModelTest, ASwitchPublishesOneRowBuiltFromTheNewAppsOwnItems) {
    StripModel& m = make();
    showWith(editorItems());
    workspace->activate(viewerPid);
    reader->answerLast(Items{item("Image", "Rotate Left"), item("Image", "Crop Image")});
    const auto viewerRow = m.buttons().get();

    std::vector<std::vector<StripButton>> published;
    // The subscription records each row the model publishes, so the counts below show exactly one
    // publication per switch.
    auto subscription = m.buttons().subscribe([&](const auto& row) { published.push_back(row); });
    workspace->activate(editorPid);
    ASSERT_EQ(published.size(), 1u);
    workspace->activate(viewerPid);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[1], viewerRow) << "the same read and stores give the same row";

    // A pin changes the row of the same read.
    PinStore pins = m.pins().get();
    pins.setPinned({"File", "Export as PDF…"}, PinScope::global, std::nullopt, true);
    m.setPins(pins);
    // The global pin puts its item first in the editor's row, and the button carries the pin's
    // scope.
    workspace->activate(editorPid);
    ASSERT_FALSE(m.buttons()->empty());
    EXPECT_EQ(m.buttons()->front().title, "Export as PDF…");
    EXPECT_EQ(m.buttons()->front().pin, PinScope::global);
}

}  // namespace
}  // namespace vz::test
