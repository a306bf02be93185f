/*
 * Drives the strip panel controller through the shared fixture's simulated screens, windows,
 * spaces, workspace, mouse, pointer and key registrar, with the manual loop pacing every
 * animation, timer and poll. Each test builds the controller with makePanel, then opens or hides
 * it by show, hide, toggle, simulated clicks, pointer dwell or model changes, and advances the
 * loop by chosen amounts to land just before or after a deadline. Checks read back the presented
 * opacity and offset, the frame in both coordinate systems, the hide rules' mode, the busy flags,
 * which digit and Escape keys are held, the click monitors, the poll interval and the suggestion
 * card.
 */
#include "app/StripPanelController.hpp"

#include <gtest/gtest.h>

#include "app/StripContainerView.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "tests/app/StripPanelFixture.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/strip/StripKey.hpp"
#include "ui/strip/StripRow.hpp"
#include "ui/strip/StripView.hpp"

namespace vz::test {
namespace {

// The strip's top sits 4 points under the notch (the notch and menu bar are 37 tall).
constexpr double stripTop = screenHeight - 37 - 4;

// A pause that switches off exactly one app by its bundle ID; every other field keeps its default.
StripPause pausedFor(const std::string& bundleID) {
    StripPause pause;
    pause.offApps = {bundleID};
    return pause;
}

// An undo whose text names the moved item in curly quotes; only the text is set.
ArrangeUndo moved(const std::string& name) {
    ArrangeUndo undo;
    undo.text = "Moved \u201C" + name + "\u201D";
    return undo;
}

TEST_F(StripPanelTest, AnOpeningSlidesInUnderTheNotchAndAHideRunsTheClose) {
    StripPanelController& c = makePanel();
    EXPECT_FALSE(c.isShown());
    EXPECT_FALSE(c.panel().takesMouse()) << "clicks pass through the hidden strip";
    EXPECT_EQ(c.panel().presentedOpacity(), 0);

    c.show(true);
    // answerScan replies to the pending scan so the row gets its items.
    answerScan();
    EXPECT_TRUE(c.isOpen());
    EXPECT_TRUE(c.panel().takesMouse());
    EXPECT_TRUE(m().isVisible());
    ASSERT_TRUE(c.running());
    // The opening lasts 0.22 s and starts 6 points up; the 0.11 s below is its midpoint.
    EXPECT_DOUBLE_EQ(c.running()->animation.duration, 0.22);
    EXPECT_EQ(c.running()->animation.offset.from, 6) << "it comes down from above";
    loop.advance(0.11);
    EXPECT_GT(c.panel().presentedOpacity(), 0.1);
    EXPECT_LT(c.panel().presentedOpacity(), 1);
    EXPECT_GT(c.panel().presentedOffset(), 0);
    // 0.11 + 0.2 = 0.31 s, past the 0.22 s opening, so it has settled.
    loop.advance(0.2);
    EXPECT_FALSE(c.running());
    EXPECT_EQ(c.panel().presentedOpacity(), 1);
    EXPECT_EQ(c.panel().presentedOffset(), 0);
    // The frame is in y-up coordinates: its top edge is screenHeight − 41, while the Qt frame
    // below measures the same edge as 41 points from the top.
    EXPECT_DOUBLE_EQ(c.frame().frame().maxY(), stripTop);
    EXPECT_NEAR(c.frame().frame().midX(), screenWidth / 2, 0.5);
    EXPECT_EQ(c.frame().screenID(), 1u);
    EXPECT_EQ(c.panel().frame().top(), 37 + 4) << "placed in Qt's coordinates, y down";

    c.hide();
    EXPECT_TRUE(c.isHiding());
    // The model becomes invisible as the close starts, not when it ends.
    EXPECT_FALSE(m().isVisible());
    ASSERT_TRUE(c.running());
    EXPECT_DOUBLE_EQ(c.running()->animation.duration, 0.13);
    EXPECT_EQ(c.running()->animation.offset.to, 4) << "it leaves upwards";
    // 0.2 s outlasts the 0.13 s close.
    loop.advance(0.2);
    EXPECT_FALSE(c.isShown());
    EXPECT_FALSE(c.isHiding());
    EXPECT_FALSE(c.panel().takesMouse());
    EXPECT_EQ(c.panel().presentedOpacity(), 0);
}

// toggle opens in hot-key mode, reopens a closing strip, and on an open strip hands the decision
// to the hide rules, which refuse while search is open or the strip is kept visible.
TEST_F(StripPanelTest, TheHotKeyOpensAClosedOrClosingStripAndLetsTheRulesCloseAnOpenOne) {
    StripPanelController& c = makePanel();
    c.toggle();
    answerScan();
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(c.hideRules().mode, HideController::Mode::hotKey) << "an explicit opening";
    c.hide();
    ASSERT_TRUE(c.isHiding());
    c.toggle();
    EXPECT_TRUE(c.isOpen()) << "a closing strip opens again";
    // The wait lets the reopening settle so the next toggle meets an open, idle strip.
    loop.advance(0.5);
    c.toggle();
    EXPECT_TRUE(c.isHiding()) << "nothing holds it: the hide rules close it";
    loop.advance(0.5);

    // Held by the search panel, it stays; kept visible, the hot key never closes it.
    c.toggle();
    c.setSearchOpen(true);
    c.toggle();
    EXPECT_TRUE(c.isOpen());
    c.setSearchOpen(false);
    c.setKeepVisible(true);
    c.toggle();
    EXPECT_TRUE(c.isOpen());
}

TEST_F(StripPanelTest, FromTheHotKeyToASettledRowTheViewRebuildsOncePerTurn) {
    auto deps = panelDependencies();
    deps.live = nullptr;  // no players answering at moments of their own
    StripPanelController& c = makePanel(std::move(deps));
    // Counts are taken relative to start because building the panel may already have rebuilt the
    // view.
    const int start = c.view().rebuildCount();
    c.toggle();
    loop.runPending();
    EXPECT_EQ(c.view().rebuildCount(), start + 1) << "the reading state";
    EXPECT_EQ(c.view().content(), StripView::Content::reading);

    // The answer publishes the items, the row, the end of reading, the chip and the key cap;
    // the digit keys follow at once: one rebuild draws the row with its badges.
    ASSERT_FALSE(reader->scans.empty());
    reader->answerLast(editorItems());
    loop.runPending();
    EXPECT_EQ(c.view().rebuildCount(), start + 2);
    ASSERT_EQ(c.view().content(), StripView::Content::buttons);
    ASSERT_FALSE(c.view().row()->keys().empty());
    // The first key carries digit 1 within that same rebuild, so the badges need no second pass.
    EXPECT_EQ(c.view().row()->keys()[0]->number(), std::optional<int>(1));
    loop.advance(1);
    // A further second of animation and polling adds no rebuild.
    EXPECT_EQ(c.view().rebuildCount(), start + 2) << "settled";
    EXPECT_TRUE(c.isOpen());
}

// A close interrupted 0.08 s into its 0.13 s is reversed: the opening starts from the presented
// opacity and offset, and the replaced close's completion never hides the strip.
TEST_F(StripPanelTest, AShowDuringTheCloseReversesFromWhatIsOnScreen) {
    StripPanelController& c = makePanel();
    open();
    c.hide();
    loop.advance(0.08);
    const double opacity = c.panel().presentedOpacity();
    const double offset = c.panel().presentedOffset();
    ASSERT_GT(opacity, 0);
    ASSERT_LT(opacity, 1);
    ASSERT_GT(offset, 0);

    c.show(true);
    EXPECT_TRUE(c.isOpen());
    ASSERT_TRUE(c.running());
    EXPECT_FLOAT_EQ(c.running()->animation.opacity.from, static_cast<float>(opacity));
    EXPECT_DOUBLE_EQ(c.running()->animation.offset.from, offset);
    EXPECT_DOUBLE_EQ(c.panel().presentedOpacity(), opacity) << "no jump";
    loop.advance(0.5);
    EXPECT_TRUE(c.isOpen()) << "the close's completion never ran";
    EXPECT_TRUE(c.panel().takesMouse());
    EXPECT_EQ(c.panel().presentedOpacity(), 1);

    // And the other way round: a hide during the opening starts from what is shown.
    c.hide();
    // The full close must finish first so the show below starts a fresh opening.
    loop.advance(0.5);
    c.show(true);
    // 0.05 s into the 0.22 s opening.
    loop.advance(0.05);
    const double opening = c.panel().presentedOpacity();
    c.hide();
    ASSERT_TRUE(c.running());
    EXPECT_FLOAT_EQ(c.running()->animation.opacity.from, static_cast<float>(opening));
    loop.advance(0.5);
    EXPECT_FALSE(c.isShown());
}

// Without a compositor the motion is a plain 0.1 s change with no slide, the container gets an
// opaque backdrop and the window a non-empty mask; the window stays visible until the close
// completes.
TEST_F(StripPanelTest, WithoutACompositorTheStripOpensAtOnceOpaqueAndCutToItsShape) {
    compositor->setRunning(false);
    StripPanelController& c = makePanel();
    c.show(true);
    answerScan();
    ASSERT_TRUE(c.running());
    EXPECT_DOUBLE_EQ(c.running()->animation.duration, 0.1);
    EXPECT_EQ(c.running()->animation.offset.from, 0) << "nothing slides";
    EXPECT_FALSE(c.panel().compositing());
    EXPECT_TRUE(c.container().backdrop().has_value()) << "an opaque backdrop";
    EXPECT_FALSE(c.panel().mask().isEmpty()) << "the window is cut to the strip's shape";
    // Row animation is held off until 0.2 s past now; the near match allows for rounding in the
    // sum.
    EXPECT_NEAR(m().rowAnimationAllowedAfter, loop.monotonic() + 0.2, 1e-9);
    loop.advance(0.02);
    EXPECT_TRUE(c.panel().isVisible()) << "there at once";
    // The total 0.22 s lets the 0.1 s opening finish before the hide.
    loop.advance(0.2);
    c.hide();
    loop.advance(0.05);
    EXPECT_TRUE(c.panel().isVisible()) << "until the close ends";
    // 0.15 s since the hide, past the 0.1 s close.
    loop.advance(0.1);
    EXPECT_FALSE(c.panel().isVisible());
}

TEST_F(StripPanelTest, TheKeysAndMonitorsFollowHowTheStripWasOpened) {
    StripPanelController& c = makePanel();
    // 0.1 s lets startup polling run before the held keys and monitors are read.
    loop.advance(0.1);
    EXPECT_FALSE(escapeHeld());
    EXPECT_TRUE(digitsHeld().empty());
    EXPECT_TRUE(c.polling().hasNotchClickMonitor()) << "hover opening is on at the top";

    // The notch: the pointer on it, the strip opens in hover mode: digits, no Escape, no
    // watching clicks outside.
    open(false);
    EXPECT_EQ(c.hideRules().mode, HideController::Mode::hover);
    const std::size_t shown = m().buttons().get().size();
    ASSERT_GE(shown, 3u);
    // At most six digit keys are held, one per shown button, and one badge is drawn for each held
    // digit.
    EXPECT_EQ(digitsHeld().size(), std::min<std::size_t>(shown, 6));
    EXPECT_EQ(m().badges().get().size(), digitsHeld().size());
    EXPECT_FALSE(escapeHeld());
    EXPECT_FALSE(c.hideEvents().hasClickOutsideMonitor());
    EXPECT_FALSE(c.polling().hasNotchClickMonitor()) << "not while the strip is open";

    // The hot key while it is open: hot-key mode with Escape and the click-outside monitor.
    c.show(true);
    EXPECT_EQ(c.hideRules().mode, HideController::Mode::hotKey);
    EXPECT_TRUE(escapeHeld());
    EXPECT_TRUE(c.hideEvents().hasClickOutsideMonitor());

    // Search open: no digits and no Escape (the panel takes the keys).
    c.setSearchOpen(true);
    EXPECT_TRUE(digitsHeld().empty());
    EXPECT_TRUE(m().badges().get().empty());
    EXPECT_FALSE(escapeHeld());
    c.setSearchOpen(false);
    EXPECT_EQ(digitsHeld().size(), std::min<std::size_t>(shown, 6));
    EXPECT_TRUE(escapeHeld());

    // A digit presses its button and counts as use; Escape closes.
    hotKeys.numberAction = [&](int index, const std::optional<std::string>&) {
        // Counts the press as use for the hide rules before pressing the button at the given
        // index.
        c.handleHideEvent(Event::used());
        m().pressButton(index);
    };
    // keyCodes[1] maps to index 1, so the second button's path must be the one pressed.
    registrar.press(NumberKeys::keyCodes[1], 0);
    loop.runPending();
    ASSERT_EQ(reader->presses.size(), 1u);
    EXPECT_EQ(reader->presses[0].path, m().buttons().get()[1].path);
    // The one recorded press is answered as pressed before Escape is tried.
    reader->answerPress(0, PressResult::pressed);
    loop.runPending();
    pressEscape();
    EXPECT_TRUE(c.isHiding());
    EXPECT_FALSE(escapeHeld());
    EXPECT_TRUE(digitsHeld().empty());
    // Once the close ends the notch click monitor returns.
    loop.advance(0.5);
    EXPECT_TRUE(c.polling().hasNotchClickMonitor());

    // Perf runs hold no key at all.
    c.setPerfForceHide(true);
    c.show(true);
    EXPECT_TRUE(digitsHeld().empty());
    EXPECT_TRUE(m().badges().get().empty());
    EXPECT_FALSE(escapeHeld());
    EXPECT_FALSE(c.hideEvents().hasClickOutsideMonitor());
}

TEST_F(StripPanelTest, AStripKeptVisibleTakesNoEscapeAndIgnoresHideAndItsRules) {
    // makePanel(true) builds a strip kept visible: it opens even for a paused front app, holds
    // neither Escape nor the click-outside monitor, and ignores hide and its rules until perf
    // force-hide is set.
    StripPanelController& c = makePanel(true);
    m().setPause(pausedFor("com.example.editor"));
    open(false);
    EXPECT_TRUE(c.isOpen()) << "kept visible opens for an app that is switched off";
    EXPECT_FALSE(escapeHeld());
    EXPECT_FALSE(c.hideEvents().hasClickOutsideMonitor());
    c.hide();
    EXPECT_FALSE(c.isHiding());
    // 30 s is far past the 4 s idle rule, which never fires here.
    loop.advance(30);
    EXPECT_TRUE(c.isOpen());
    c.setPerfForceHide(true);
    c.hide();
    EXPECT_TRUE(c.isHiding());
}

TEST_F(StripPanelTest, ThePausedOrCoveredFrontAppKeepsTheStripClosed) {
    StripPanelController& c = makePanel();
    m().setPause(pausedFor("com.example.editor"));
    c.show(true);
    EXPECT_FALSE(c.isShown());
    m().setPause(StripPause{});

    // One editor window covering the whole screen in the normal layer counts as full screen and
    // blocks the opening.
    windows->setWindows(
        {SimWindowList::window(editorPid, {0, 0, screenWidth, screenHeight}, screenHeight)});
    c.show(true);
    EXPECT_FALSE(c.isShown()) << "a full-screen window of the front app";
    windows->setWindows({SimWindowList::window(editorPid, {0, 0, screenWidth, screenHeight},
                                               screenHeight, WindowList::floatingLayer)});
    c.show(true);
    EXPECT_TRUE(c.isShown()) << "only windows of the normal layer count";

    // A switch of space to the app's full-screen window hides the open strip.
    loop.advance(0.5);
    windows->setWindows(
        {SimWindowList::window(editorPid, {0, 0, screenWidth, screenHeight}, screenHeight)});
    // The space switch alone, with no app switch, is what hides the strip.
    spaces->switchSpace();
    EXPECT_TRUE(c.isHiding());
}

TEST_F(StripPanelTest, TheBusyFlagsHoldTheStripAgainstEachEvent) {
    // Each case names a busy flag and the action that raises it; hard flags refuse even the hot
    // key, soft ones let it close the strip.
    struct Case {
        const char* name;
        Busy flag;
        bool hard;
        std::function<void(StripPanelTest&)> set;
    };
    const std::vector<Case> cases = {
        {"press held", Busy::pressHeld, false,
         [](StripPanelTest& t) {
             // A left press delivered to the local monitor on the panel's own window id marks the
             // press as held.
             t.mouse->postLocal({.type = Type::leftMouseDown,
                                 .location = {700, 950},
                                 .window = static_cast<MouseEventMonitor::WindowID>(
                                     t.controller->panel().winId())});
         }},
        {"press in flight", Busy::pressInFlight, false,
         [](StripPanelTest& t) { t.m().press(t.m().buttons().get()[0]); }},
        {"live control expanded", Busy::expanded, false,
         [](StripPanelTest& t) {
             t.m().live()->expand(LiveControlKind::zoom);
             t.loop.runPending();
         }},
        {"search open", Busy::search, true,
         [](StripPanelTest& t) { t.controller->setSearchOpen(true); }},
        {"context menu", Busy::contextMenu, true,
         [](StripPanelTest& t) { t.controller->hideEvents().menuTrackingChanged(true); }},
        {"undo pill", Busy::undoToast, false,
         [](StripPanelTest& t) { t.controller->arranger().offer(moved("Print")); }},
        {"suggestion card", Busy::suggestion, false,
         [](StripPanelTest& t) { t.m().suggest()->show(t.offer(), t.loop.now()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePanel();
        open();
        // A freshly opened strip has no busy flag, so each case starts from none.
        EXPECT_TRUE(controller->hideEvents().busy().isEmpty());
        c.set(*this);
        EXPECT_TRUE(controller->hideEvents().busy().contains(c.flag));
        // handleHideEvent returns whether the event hid the strip; a busy strip refuses clicks
        // outside and app switches.
        EXPECT_FALSE(controller->handleHideEvent(Event::clickOutside()));
        EXPECT_FALSE(controller->handleHideEvent(Event::appSwitched()));
        // 4.5 s passes the 4 s idle limit that would otherwise close a hot-key strip.
        loop.advance(4.5);
        EXPECT_TRUE(controller->isOpen()) << "busy strips never hide on a tick";
        // Only the hot key tells hard from soft: it hides exactly when the flag is soft.
        EXPECT_EQ(controller->handleHideEvent(Event::hotKey()), !c.hard);
    }
    // A left release clears the held press (a right press on the strip too).
    makePanel();
    open();
    const auto panelWindow = static_cast<MouseEventMonitor::WindowID>(controller->panel().winId());
    mouse->postLocal({.type = Type::leftMouseDown, .location = {}, .window = panelWindow});
    EXPECT_TRUE(controller->hideEvents().mouseHeldOnStrip());
    mouse->postLocal({.type = Type::rightMouseDown, .location = {}, .window = panelWindow});
    EXPECT_FALSE(controller->hideEvents().mouseHeldOnStrip());
    // Window id 999 is not the panel's, so a left press there sets nothing.
    mouse->postLocal({.type = Type::leftMouseDown, .location = {}, .window = 999});
    EXPECT_FALSE(controller->hideEvents().mouseHeldOnStrip()) << "another window of the program";
}

TEST_F(StripPanelTest, HotKeyModeHidesByIdleEscapeAndClicksOutsideHoverModeByLeaving) {
    StripPanelController& c = makePanel();
    open();
    // farAway lies outside the strip, so in hot-key mode this click hides it.
    mouse->postGlobal(Type::leftMouseDown, farAway);
    EXPECT_TRUE(c.isHiding()) << "a click outside";
    loop.advance(0.5);

    open();
    // 3.5 s is under the 4 s idle limit; 0.7 s more makes 4.2 s, past it.
    loop.advance(3.5);
    EXPECT_TRUE(c.isOpen());
    loop.advance(0.7);
    EXPECT_FALSE(c.isOpen()) << "4 s without use";
    loop.advance(0.5);

    // Hover: the pointer rests on the notch for 0.3 s.
    pointer->moveTo(onNotch);
    // After 0.25 s the 0.3 s dwell has not passed; the poll is at its fast 0.1 s.
    loop.advance(0.25);
    EXPECT_FALSE(c.isShown());
    EXPECT_EQ(c.polling().interval(), 0.1) << "near the notch and dwelling";
    // 0.45 s in, the 0.3 s dwell has passed at a 0.1 s poll.
    loop.advance(0.2);
    ASSERT_TRUE(c.isOpen());
    EXPECT_EQ(c.hideRules().mode, HideController::Mode::hover);
    answerScan();
    EXPECT_FALSE(c.hideEvents().hasClickOutsideMonitor());
    mouse->postGlobal(Type::leftMouseDown, farAway);
    EXPECT_TRUE(c.isOpen()) << "clicks outside do not count in hover mode";
    // Over the strip the pointer is inside the keep zone, so two seconds there close nothing.
    pointer->moveTo({756, 930});  // over the strip
    loop.advance(2);
    EXPECT_TRUE(c.isOpen());
    pointer->moveTo(farAway);
    loop.advance(0.5);
    EXPECT_TRUE(c.isOpen());
    // 0.8 s outside in total, past the 0.6 s limit.
    loop.advance(0.3);
    EXPECT_FALSE(c.isOpen()) << "0.6 s outside the keep zone";
    loop.advance(0.5);
    EXPECT_EQ(c.polling().interval(), 0.25) << "watching the notch from afar";

    // A click on the notch opens it in hot-key mode on the next turn.
    mouse->postGlobal(Type::leftMouseDown, onNotch);
    EXPECT_FALSE(c.isShown());
    // The click's opening waits for the next loop turn, which runPending runs.
    loop.runPending();
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(c.hideRules().mode, HideController::Mode::hotKey);

    // With hover opening off nothing watches the notch and the poll is slow.
    loop.advance(10);
    StripPreferences prefs = m().prefs().get();
    prefs.hoverToOpen = false;
    m().setPrefs(prefs);
    // 1.1 s lets one slow 1 s poll pass after the preference change.
    loop.advance(1.1);
    EXPECT_FALSE(c.isShown());
    EXPECT_FALSE(c.polling().hasNotchClickMonitor());
    EXPECT_EQ(c.polling().interval(), 1.0);
    pointer->moveTo(onNotch);
    loop.advance(3);
    EXPECT_FALSE(c.isShown());
}

TEST_F(StripPanelTest, AnIdleOrLeftLiveControlCollapsesAndTheStripStays) {
    StripPanelController& c = makePanel();
    open();
    settleLive();
    m().live()->expand(LiveControlKind::zoom);
    loop.runPending();
    // 3.9 s of a 4 s idle keeps the control expanded; 0.3 s more (4.2 s) collapses it.
    loop.advance(3.9);
    EXPECT_TRUE(m().live()->session()->expanded.has_value());
    loop.advance(0.3);
    EXPECT_FALSE(m().live()->session()->expanded.has_value()) << "4 s without activity";
    EXPECT_TRUE(c.isOpen()) << "the collapse counts as use";

    // Touched, then left by the pointer: collapses on the next poll.
    pointer->moveTo({756, 930});
    // touch marks activity, so only the pointer leaving the strip explains the collapse below.
    m().live()->expand(LiveControlKind::zoom);
    m().live()->touch();
    loop.advance(0.15);
    EXPECT_TRUE(m().live()->session()->expanded.has_value());
    pointer->moveTo(farAway);
    // 0.15 s covers the next poll after the pointer leaves.
    loop.advance(0.15);
    EXPECT_FALSE(m().live()->session()->expanded.has_value());
}

TEST_F(StripPanelTest, AnotherAppInFrontDropsItsDigitsAndHidesTheStrip) {
    StripPanelController& c = makePanel();
    open();
    // A card for the editor is shown before the viewer comes to the front.
    m().suggest()->show(offer(), loop.now());
    workspace->activate(viewerPid);
    EXPECT_FALSE(m().suggest()->card.get()) << "a card of the editor goes with it";
    EXPECT_TRUE(c.isHiding());
    EXPECT_TRUE(digitsHeld().empty());
    loop.advance(0.5);

    // A switched-off app hides the strip even while a live control is open...
    workspace->activate(editorPid);
    open();
    // An expanded live control would otherwise hold the strip against an app switch.
    m().live()->expand(LiveControlKind::zoom);
    loop.runPending();
    m().setPause(pausedFor("com.example.viewer"));
    workspace->activate(viewerPid);
    EXPECT_TRUE(c.isHiding());
    loop.advance(0.5);

    // ...but not while the search panel is open; the old row's digits still go.
    workspace->activate(editorPid);
    open();
    ASSERT_FALSE(digitsHeld().empty());
    // Search is a hard busy flag: the strip stays, yet the digits tied to the old app's row are
    // released.
    c.setSearchOpen(true);
    workspace->activate(viewerPid);
    EXPECT_TRUE(c.isOpen());
    EXPECT_TRUE(digitsHeld().empty());
}

// The notice of an app switch can come after the hot key that follows the switch (the workspace
// tells it later than the key, on a busy machine): the strip opens for the app in front and the
// late notice does not hide it, whether it opened by the hot key or the pointer; nor does the
// late notice of an earlier switch, whose app is no longer in front.
TEST_F(StripPanelTest, AnOpeningAfterAnAppSwitchServesTheAppInFrontAndOutlastsTheLateNotice) {
    StripPanelController& c = makePanel();
    for (const bool force : {true, false}) {
        SCOPED_TRACE(force ? "hot key" : "pointer");
        // Each round switches to whichever of the two apps is not the current target, so both
        // rounds change apps.
        const std::int32_t before = m().target()->value().pid;
        const std::int32_t after = before == editorPid ? viewerPid : editorPid;
        // setFrontmost changes the front app before the opening; the activation notice is
        // announced only afterwards.
        workspace->setFrontmost(after);
        c.show(force);
        answerScan();
        ASSERT_TRUE(c.isOpen());
        EXPECT_EQ(m().target()->value().pid, after) << "the row is the app's in front";
        // The notice repeats the app already in front, which the strip now serves.
        workspace->announce(WorkspaceEvents::Event::activated, *workspace->frontmostApplication());
        loop.runPending();
        EXPECT_TRUE(c.isOpen()) << "the late notice of the same switch leaves the strip";
        EXPECT_EQ(m().target()->value().pid, after);
        c.hide();
        loop.advance(0.5);
    }

    // A late notice of an earlier switch, to an app no longer in front, changes nothing either.
    const std::int32_t front = m().target()->value().pid;
    open();
    // An activation for the app that is not in front, which must leave the target as it was.
    workspace->announce(
        WorkspaceEvents::Event::activated,
        RunningApplication{front == editorPid ? viewerPid : editorPid, std::nullopt, "Other"});
    loop.runPending();
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(m().target()->value().pid, front);
    c.hide();
    loop.advance(0.5);

    // A switch after the opening still hides it.
    open();
    workspace->activate(editorPid == m().target()->value().pid ? viewerPid : editorPid);
    EXPECT_TRUE(c.isHiding());
}

TEST_F(StripPanelTest, TheStripMovesWhenItsDisplayGoesAndHidesWhenNoneIsLeft) {
    // The desk display is screen 2 and the notched laptop screen 1, placed to its right at x 1920.
    const ScreenDescription desk = SimScreens::plainDisplay(0, 0, 1920, 1080, 2);
    const ScreenDescription laptop = SimScreens::notchedLaptop(1920, 0, 1);
    screens->setScreens({desk, laptop});
    StripPanelController& c = makePanel();
    open();
    EXPECT_EQ(c.frame().screenID(), 1u);
    // Centred on the laptop: 1920 plus half the laptop's width.
    EXPECT_NEAR(c.frame().frame().midX(), 1920 + screenWidth / 2, 0.5);

    screens->setScreens({desk});
    EXPECT_EQ(c.frame().screenID(), 2u);
    EXPECT_NEAR(c.frame().frame().midX(), 960, 0.5);
    // 1080 − 25 − 4 = 1051: a 25-point menu bar and the same 4-point gap as under the notch.
    EXPECT_DOUBLE_EQ(c.frame().frame().maxY(), 1080 - 25 - 4) << "under the menu bar";
    EXPECT_TRUE(c.isOpen());
    loop.advance(0.3);  // the settle pass frames it the same
    EXPECT_NEAR(c.frame().frame().midX(), 960, 0.5);

    screens->setScreens({});
    EXPECT_TRUE(c.isHiding());

    // The position preference moves the hidden strip on the next turn.
    loop.advance(1);
    screens->setScreens({laptop});
    StripPreferences prefs = m().prefs().get();
    prefs.stripPosition = StripPosition::bottom;
    m().setPrefs(prefs);
    loop.runPending();
    // In y-up coordinates a small minY means the strip sits near the bottom of the laptop.
    EXPECT_LT(c.frame().frame().minY(), 200) << "at the bottom";
    EXPECT_TRUE(c.stripBandTop(PlacementScreen::snapshot({laptop}).front()).has_value());
    EXPECT_EQ(c.maxWidthForOpenScreen(StripScreenChoice::builtIn, StripPosition::top),
              ScreenPlacement::stripMaxWidth(PlacementScreen::snapshot({laptop}).front(),
                                             StripPosition::top));
    screens->setScreens({});
    // With no screens the width for the built-in display falls back to 840.
    EXPECT_EQ(c.maxWidthForOpenScreen(StripScreenChoice::builtIn, StripPosition::top), 840);
}

TEST_F(StripPanelTest, TheFrameGrowsAtOnceAndShrinksWhenTheRowHasFinishedMoving) {
    StripPanelController& c = makePanel();
    open();
    loop.advance(1);
    // The settled width with the full editor row, used as the reference below.
    const Rect wide = c.frame().frame();

    // Fewer buttons: the row animates its change, and the strip keeps its width until then.
    m().setItems({item("File", "Export as PDF…"), item("View", "Show Ruler")});
    ASSERT_GT(m().rowAnimationEnds(), loop.monotonic());
    // remaining is how long the row's animation still runs; the shrink must wait that long.
    const double remaining = m().rowAnimationEnds() - loop.monotonic();
    loop.runPending();
    EXPECT_EQ(c.frame().frame(), wide);
    // 0.01 s past the row's end the frame is still wide; 0.02 s later it has narrowed by more than
    // 50 points.
    loop.advance(remaining + 0.01);
    EXPECT_EQ(c.frame().frame(), wide);
    loop.advance(0.02);
    EXPECT_LT(c.frame().frame().width, wide.width - 50);
    const Rect narrow = c.frame().frame();

    // A second change in between cancels the first delayed shrink; growing is at once.
    loop.advance(1);
    m().setItems(editorItems());
    loop.runPending();
    // Growing back takes effect within the same turn.
    EXPECT_EQ(c.frame().frame().width, wide.width);
    loop.advance(1);
    // Shrink and grow in successive turns: the regrow must cancel the shrink scheduled by the
    // first change.
    m().setItems({item("File", "Export as PDF…")});
    loop.runPending();
    m().setItems(editorItems());
    loop.runPending();
    loop.advance(0.5);
    EXPECT_EQ(c.frame().frame().width, wide.width) << "the delayed shrink of the first change";
    EXPECT_NE(c.frame().frame(), narrow);
}

TEST_F(StripPanelTest, ACardOnTheUsersStripTakesReturnAndEscapeAndAddsTheCommand) {
    // True when the editor's app set holds an item whose first path is Edit › Find.
    auto holdsFind = [this] {
        const auto set = m().appSets().get().set(std::string("com.example.editor"));
        return set && std::any_of(set->items.begin(), set->items.end(), [](const AppSetItem& i) {
                   return !i.paths.empty() && i.paths[0] == AppSetItem::Path{"Edit", "Find"};
               });
    };
    auto deps = panelDependencies();
    deps.process = std::make_shared<SimProcessEnvironment>();
    StripPanelController& c = makePanel(std::move(deps));
    open();
    // The user already opened the strip, so the card takes keys: Escape and Return are held and
    // the hint is announced.
    c.openSuggestionCard(offer("Find"), false);
    ASSERT_TRUE(m().suggest()->card.get());
    EXPECT_FALSE(c.card().opened());
    ASSERT_EQ(announcements.size(), 1u);
    EXPECT_TRUE(announcements[0].first.ends_with(" Return adds, Escape for not now."));
    EXPECT_EQ(announcements[0].second, 50);
    EXPECT_TRUE(escapeHeld());
    EXPECT_TRUE(registrar.isRegistered(Keys::Code::returnKey, 0));
    loop.runPending();
    // One turn later the footer is showing and the frame has room for it.
    EXPECT_TRUE(c.toastShown()) << "the footer fades in";
    EXPECT_GT(c.frame().footerHeight(), 0);

    // Return accepts: the card closes, the command is added to the editor's set, an undo pill
    // appears and Return is released.
    registrar.press(Keys::Code::returnKey, 0);
    loop.runPending();
    EXPECT_FALSE(m().suggest()->card.get());
    ASSERT_TRUE(c.arranger().toast.undo.get()) << "the undo pill for the added button";
    EXPECT_TRUE(holdsFind()) << "the editor's strip holds the command";
    EXPECT_FALSE(registrar.isRegistered(Keys::Code::returnKey, 0)) << "the card took Return";

    // Undo puts the strip back and answers the suggestion "not now".
    c.arranger().undo();
    EXPECT_FALSE(c.arranger().toast.undo.get());
    EXPECT_FALSE(holdsFind());

    // Escape on a card is "Not Now", and the strip stays.
    c.openSuggestionCard(offer("Replace"), false);
    pressEscape();
    EXPECT_FALSE(m().suggest()->card.get());
    EXPECT_TRUE(c.isOpen());
}

TEST_F(StripPanelTest, ACardThatOpensTheStripTakesNoKeysAndAnnouncesNoHints) {
    StripPanelController& c = makePanel();
    // The card opens a closed strip itself, so it takes no keys and announces only its label.
    c.openSuggestionCard(offer(), false);
    answerScan();
    ASSERT_TRUE(c.isOpen());
    EXPECT_TRUE(c.card().opened());
    EXPECT_EQ(c.hideRules().mode, HideController::Mode::hotKey);
    EXPECT_FALSE(escapeHeld());
    EXPECT_TRUE(digitsHeld().empty());
    EXPECT_FALSE(registrar.isRegistered(Keys::Code::returnKey, 0));
    ASSERT_EQ(announcements.size(), 1u);
    EXPECT_EQ(announcements[0].first, offer().accessibilityLabel());

    // The user's own opening makes it an ordinary strip.
    c.show(true);
    EXPECT_FALSE(c.card().opened());
    EXPECT_TRUE(escapeHeld());
    EXPECT_FALSE(digitsHeld().empty());

    // A tip closes on Return without adding anything.
    Suggestion tip = offer();
    // A suggestion with a shortcut is a tip: Return or Escape only closes it.
    tip.shortcut = "\u2318F";
    c.openSuggestionCard(tip, false);
    EXPECT_TRUE(announcements.back().first.ends_with(" Return or Escape closes it."));
    c.card().accept();
    EXPECT_FALSE(m().suggest()->card.get());
    EXPECT_FALSE(c.arranger().toast.undo.get());
}

TEST_F(StripPanelTest, AutoAddSkipsTheCardAndACardThatNoLongerFitsSaysSo) {
    auto deps = panelDependencies();
    deps.process = std::make_shared<SimProcessEnvironment>();
    StripPanelController& c = makePanel(std::move(deps));
    open();
    // true asks for auto-add: the command goes in at once with an undo pill, the card is skipped,
    // and the offer counts as shown with no not-now streak.
    c.openSuggestionCard(offer("Find"), true);
    EXPECT_FALSE(m().suggest()->card.get()) << "no card";
    ASSERT_TRUE(c.arranger().toast.undo.get());
    EXPECT_EQ(m().suggest()->state.get().notNowStreak, 0);
    EXPECT_EQ(m().suggest()->state.get().shown.size(), 1u);
    // 4.9 s keeps the pill; 0.2 s more (5.1 s) passes the 5 s it lasts.
    loop.advance(4.9);
    EXPECT_TRUE(c.arranger().toast.undo.get());
    loop.advance(0.2);
    EXPECT_FALSE(c.arranger().toast.undo.get()) << "the offer lasts 5 s";

    // A swap still shows the card; when its button has gone, accepting says why.
    Suggestion swap = offer("Replace");
    // A swap whose button is no longer on the strip, so accepting cannot add the command.
    swap.swap = SuggestSwap{0, "Gone", "Nowhere\x1FGone"};
    c.openSuggestionCard(swap, true);
    ASSERT_TRUE(m().suggest()->card.get());
    c.card().accept();
    EXPECT_EQ(m().notice().get(), "\u201CReplace\u201D could not be added; the strip changed.");
    EXPECT_FALSE(c.arranger().toast.undo.get());
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

// A display without a notch cannot open by hover, so the poll stays at 1 s though hover opening is
// on; adding a notched laptop brings it to 0.25 s within 1.1 s.
TEST_F(StripPanelTest, DisplaysWithoutANotchAreNotWatched) {
    screens->setScreens({SimScreens::plainDisplay(0, 0, 1920, 1080, 2)});
    StripPanelController& c = makePanel();
    loop.advance(0.2);
    EXPECT_EQ(c.polling().interval(), 1.0) << "nothing can open by hover";
    EXPECT_TRUE(c.polling().hasNotchClickMonitor()) << "hover opening itself is still on";
    screens->setScreens({SimScreens::notchedLaptop()});
    loop.advance(1.1);
    EXPECT_EQ(c.polling().interval(), 0.25);
}

}  // namespace
}  // namespace vz::test
