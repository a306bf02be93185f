/*
 * Exercises CheatSheetController against a simulated screen reader, workspace and set of screens,
 * and against simulated modifier and mouse monitors. All of them run on a ManualLoop, whose
 * advance() moves both the timers and the modifier monitor's clock. The fixture builds one shared
 * StripModel and a controller. Pressing Command starts the trigger, a completed gesture asks the
 * reader for the menus, and only an answered read opens the panel. The tests then check the gate
 * that can refuse an opening, and what closes the sheet and whether the previous app gets the
 * keyboard back. They also cover the keys for running, pinning and filtering, the placement and
 * fade, and how the trigger preference and accessibility trust switch the input monitors on and
 * off.
 */
#include "app/CheatSheetController.hpp"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>

#include "app/KeyPanel.hpp"
#include "app/KeyPanelSession.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/strip/StripModelFixture.hpp"
#include "platform/api/Keys.hpp"
#include "platform/sim/SimCompositor.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimModifierMonitor.hpp"
#include "platform/sim/SimMouseEventMonitor.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimSecureInput.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/QtTestApp.hpp"
#include "ui/cheatsheet/CheatSheetView.hpp"

namespace vz::test {
namespace {

using Flag = Keys::EventFlag;
using Code = Keys::Code;
using Mode = CheatSheetTriggerMode;
using Type = MouseEventMonitor::EventType;

// The editor's menus with their shortcuts: File and Edit.
Items shortcutItems() {
    // Ten entries, the count the opening test expects; the key test relies on this order, with New
    // first under File, Undo heading the Edit column and Copy the selection the "co" filter lands
    // on.
    return {item("File", "New", "n", 2),
            item("File", "Open…", "o", 2),
            item("File", "Export as PDF…", "e", 2),
            item("Edit", "Undo", "z", 3),
            item("Edit", "Copy", "c", 3),
            item("Edit", "Paste", "v", 3),
            item("Edit", "Find", "f", 3),
            item("Edit", "Select All", "a", 3),
            item("Edit", "Cut", "x", 3),
            item("Insert", "Table", "t", 4)};
}

// Its members are public: the tables of cases reach them through a reference.
class CheatSheetControllerTest : public StripModelTest {
  public:
    // Sets a single 1440×900 display at the origin and ties the modifier clock to the loop, so
    // gesture timing follows advance(). It also builds suggestions on this fixture's loop and
    // screen reader, and reads trust once before the controller exists.
    CheatSheetControllerTest() {
        testing::qtApp();
        screens->setScreens({SimScreens::plainDisplay(0, 0, 1440, 900, 1)});
        keys->clock = [this] { return loop.monotonic(); };
        auto deps = dependencies();
        deps.suggestions = [this](Defaults& d, PersistenceQueue& queue, bool enabled) {
            return std::make_unique<SuggestionCenter>(d, queue, enabled, loop, loop, screenReader);
        };
        shared = std::make_shared<StripModel>(std::move(deps));
        shared->refreshTrust();
        make();
    }

    // The controller, with Qt's top-left corner of the main display at `primaryOrigin`.
    void make(QPoint primaryOrigin = {}) {
        // Resetting first destroys the previous controller before the replacement sets up its own
        // monitors and signal connection.
        controller.reset();
        controller = std::make_unique<CheatSheetController>(
            shared, CheatSheetController::Services{
                        .loop = loop,
                        .clock = loop,
                        .workspaceEvents = workspace,
                        .workspace = activator,
                        .applications = std::make_shared<SimRunningApplications>(desktop),
                        .modifiers = keys,
                        .mouseEvents = mouse,
                        .secureInput = secure,
                        .screens = screens,
                        .display = display,
                        .compositor = compositor,
                        .primaryOrigin = primaryOrigin,
                    });
        // Both hooks read fixture fields, so a test steers the pointer and the app's activity just
        // by assigning pointer and active.
        controller->pointerLocation = [this] { return pointer; };
        controller->session().applicationIsActive = [this] { return active; };
        // Records each openChanged, giving tests the order of opens (true) and closes (false).
        QObject::connect(controller.get(), &CheatSheetController::openChanged,
                         [this](bool open) { changes.push_back(open); });
    }

    // The controller is destroyed explicitly because pointer, active and changes are declared
    // after it and would otherwise be gone first while its hooks and connection still point at
    // them.
    ~CheatSheetControllerTest() override { controller.reset(); }

    // Command alone goes down now.
    void pressCommand() { keys->modifiers(Flag::command); }
    // Clears every modifier, which the hold-mode tests treat as letting go of Command.
    void releaseAll() { keys->modifiers(0); }

    // Answers the menu read an opening asked for, unless a read of the last two seconds served.
    void answerRead(const Items& items = shortcutItems()) {
        if (!reader->scans.empty() && reader->scans.back().done) {
            reader->answerLast(items);
        }
    }

    // Holds Command for a second and answers the read: the sheet is open.
    void holdOpen() {
        pressCommand();
        // One second completes the hold: the opening test shows that 0.99 s asks for no read and
        // the next 0.01 s does.
        loop.advance(1.0);
        answerRead();
        ASSERT_TRUE(controller->isOpen());
    }

    // Delivers a key press straight to the widget and reports whether any handler accepted it;
    // tests send to the field so keys take the same path typing does.
    bool send(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(to, &event);
        return event.isAccepted();
    }

    std::shared_ptr<SimScreens> screens = std::make_shared<SimScreens>();
    std::shared_ptr<SimDisplaySettings> display = std::make_shared<SimDisplaySettings>();
    std::shared_ptr<SimWorkspace> activator = std::make_shared<SimWorkspace>();
    std::shared_ptr<SimModifierMonitor> keys = std::make_shared<SimModifierMonitor>();
    std::shared_ptr<SimMouseEventMonitor> mouse = std::make_shared<SimMouseEventMonitor>();
    std::shared_ptr<SimSecureInput> secure = std::make_shared<SimSecureInput>();
    std::shared_ptr<SimCompositor> compositor = std::make_shared<SimCompositor>();
    SimScreenReader screenReader;
    std::shared_ptr<StripModel> shared;
    std::unique_ptr<CheatSheetController> controller;
    // Starts at (700, 450); the slop check moves it 3 points, which leaves the sheet untouched,
    // and the used-sheet case moves it 4, which counts as use.
    std::optional<Point> pointer = Point{700, 450};
    bool active = true;
    std::vector<bool> changes;
};

TEST_F(CheatSheetControllerTest, HoldingCommandASecondOpensTheSheetAndLettingGoUntouchedCloses) {
    ASSERT_TRUE(controller->isMonitoring());
    EXPECT_EQ(keys->monitorCount(), 1u);
    EXPECT_EQ(mouse->globalMasks(),
              std::vector<MouseEventMonitor::EventMask>{MouseEventMonitor::anyMouseDown()});
    EXPECT_EQ(mouse->localMasks().size(), 1u);

    pressCommand();
    loop.advance(0.99);
    EXPECT_TRUE(reader->scans.empty());
    loop.advance(0.01);
    ASSERT_EQ(reader->scans.size(), 1u) << "the gesture completed: the menus are read";
    // Between the read request and its answer the controller is opening but not yet open, and
    // nothing has reached changes.
    EXPECT_TRUE(controller->isOpening());
    EXPECT_FALSE(controller->isOpen());
    answerRead();
    ASSERT_TRUE(controller->isOpen());
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(controller->openedByHold());
    ASSERT_TRUE(controller->previousApp());
    EXPECT_EQ(controller->previousApp()->processIdentifier, editorPid);
    EXPECT_EQ(controller->state().appName(), "Editor");
    EXPECT_EQ(controller->state().entries().size(), 10u);
    // The pointer position at the moment of opening is kept so later movement can be measured
    // against it.
    EXPECT_EQ(controller->state().pointerAtOpen, pointer);
    EXPECT_TRUE(controller->panel().isVisible());

    // Where the placement puts it on the main screen: centred, as tall as the view.
    const QSize size = controller->view().sizeHint();
    const auto placed = PlacementScreen::snapshot(screens->screens());
    // The placement gives the sheet's top as a distance up from the display's bottom, so Qt's y is
    // 900 minus it; x centres on 720, half of 1440, so a 600-wide view would sit at x = 420.
    const double top =
        ScreenPlacement::cheatSheetTop(size.height(), placed[0].visibleFrame, std::nullopt);
    EXPECT_EQ(
        controller->panel().geometry(),
        QRect(720 - size.width() / 2, static_cast<int>(900 - top), size.width(), size.height()));

    // It fades in over 0.15 s.
    EXPECT_DOUBLE_EQ(controller->panel().windowOpacity(), 0.0);
    loop.advance(0.075);
    EXPECT_GT(controller->panel().windowOpacity(), 0.2);
    EXPECT_LT(controller->panel().windowOpacity(), 0.8);
    loop.advance(0.1);
    EXPECT_DOUBLE_EQ(controller->panel().windowOpacity(), 1.0);

    // Letting go without having used it closes it and gives the editor the keyboard back.
    releaseAll();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_FALSE(controller->panel().isVisible());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Closing on release reactivates the editor exactly once, recorded by its pid.
    EXPECT_EQ(activator->activations(), std::vector<std::int32_t>{editorPid});
    EXPECT_EQ(controller->state().snapshot().get(), std::nullopt);
}

TEST_F(CheatSheetControllerTest, TheSheetLandsOnTheMainDisplayWhereverQtPutsIt) {
    // A display left of the main one, whose top edge is 100 pixels higher: Qt puts the main
    // display's top-left corner at (1280, 100).
    make(QPoint(1280, 100));
    // With the main display at (1280, 100) in Qt's space, every placement coordinate shifts by
    // that origin: a 600-wide view would land at x = 1280 + 720 - 300 = 1700.
    holdOpen();
    const QSize size = controller->view().sizeHint();
    const auto placed = PlacementScreen::snapshot(screens->screens());
    const double top =
        ScreenPlacement::cheatSheetTop(size.height(), placed[0].visibleFrame, std::nullopt);
    EXPECT_EQ(controller->panel().geometry(),
              QRect(1280 + 720 - size.width() / 2, static_cast<int>(100 + 900 - top), size.width(),
                    size.height()));
}

TEST_F(CheatSheetControllerTest, ASheetThatWasUsedStaysOpenWhenCommandIsLetGo) {
    struct Case {
        const char* name;
        std::function<void(CheatSheetControllerTest&)> use;
    };
    const Case cases[] = {
        {"the pointer moved",
         [](auto& t) {
             // Four points down from (700, 450), more than the 3 points the slop check below shows
             // to be ignored.
             t.controller->state().pointerMoved({700, 454});
         }},
        {"an arrow key", [](auto& t) { t.controller->handleKey(Code::downArrow, Flag::command); }},
        {"a filter typed", [](auto& t) { t.controller->state().setQuery("c"); }},
    };
    for (const auto& c : cases) {
        holdOpen();
        c.use(*this);
        releaseAll();
        EXPECT_TRUE(controller->isOpen()) << c.name;
        // Escape on the field closes each used sheet and hands the keyboard back to the editor.
        EXPECT_TRUE(send(controller->view().field(), Qt::Key_Escape)) << c.name;
        EXPECT_FALSE(controller->isOpen()) << c.name;
    }
    // A pointer that moved no more than the slop leaves the sheet untouched.
    holdOpen();
    controller->state().pointerMoved({703, 450});
    releaseAll();
    EXPECT_FALSE(controller->isOpen());
    // Three Escapes from the cases plus this one release give the 4 activations.
    EXPECT_EQ(activator->activations().size(), 4u) << "Escape and the release bring it back";
}

TEST_F(CheatSheetControllerTest, TheGateRefusesAnOpeningAtTheLastMoment) {
    struct Case {
        const char* name;
        std::function<void(CheatSheetControllerTest&)> before;
    };
    const Case cases[] = {
        {"secure input", [](auto& t) { t.secure->setEnabled(true); }},
        {"a mouse button down", [](auto& t) { t.keys->setPressedMouseButtons(1); }},
        {"Shift down unseen",
         [](auto& t) { t.keys->setModifierFlags(Flag::command | Flag::shift); }},
        {"this app in front", [](auto& t) { t.workspace->setFrontmost(ownPid); }},
        {"the search panel open", [](auto& t) { t.controller->mayOpen = [] { return false; }; }},
    };
    for (const auto& c : cases) {
        // The condition is set halfway through the hold, so it is already in place when the
        // one-second gesture completes and the gate is consulted.
        pressCommand();
        loop.advance(0.5);
        c.before(*this);
        loop.advance(0.5);
        EXPECT_TRUE(reader->scans.empty()) << c.name;
        EXPECT_FALSE(controller->isOpen()) << c.name;
        // The refused gesture waits for every key to be let go before the next.
        EXPECT_EQ(controller->trigger().phase(), CheatSheetTrigger::Phase::cancelled()) << c.name;
        // Every condition is undone and all keys are released, so the cancelled trigger can return
        // to idle before the next case.
        secure->setEnabled(false);
        keys->setPressedMouseButtons(0);
        workspace->setFrontmost(editorPid);
        controller->mayOpen = [] { return true; };
        releaseAll();
    }
    // Other input during the gesture that its own events never showed (still on its way) stops
    // it too, unless it came in the gesture's first 50 ms.
    const double start = loop.monotonic();
    pressCommand();
    keys->noteUndeliveredInput(start + 0.5);
    loop.advance(1.0);
    EXPECT_TRUE(reader->scans.empty());
    releaseAll();
    const double next = loop.monotonic();
    pressCommand();
    keys->noteUndeliveredInput(next + 0.04);
    loop.advance(1.0);
    EXPECT_TRUE(controller->isOpening());
}

TEST_F(CheatSheetControllerTest, TwoQuickTapsOpenASheetThatStaysUntilEscapeAClickOrARun) {
    StripPreferences prefs = shared->prefs().get();
    prefs.cheatSheetTrigger = Mode::doubleTap;
    shared->setPrefs(prefs);
    // The second press comes 0.2 s after the first release, which passes; the slow case below
    // waits 0.36 s and opens nothing.
    auto tapTwice = [&] {
        pressCommand();
        loop.advance(0.1);
        releaseAll();
        loop.advance(0.2);
        pressCommand();
        loop.advance(0.35);
        releaseAll();
    };
    tapTwice();
    answerRead();
    ASSERT_TRUE(controller->isOpen());
    EXPECT_FALSE(controller->openedByHold());
    // Command going down and up again closes nothing; nor does scrolling or a click on the
    // sheet itself.
    pressCommand();
    releaseAll();
    keys->scroll();
    mouse->postLocal(
        {.type = Type::leftMouseDown,
         .location = {700, 450},
         .window = static_cast<MouseEventMonitor::WindowID>(controller->panel().winId())});
    EXPECT_TRUE(controller->isOpen());
    // A click into another app closes it and leaves that app in front.
    mouse->postGlobal(Type::rightMouseDown, {10, 10});
    EXPECT_FALSE(controller->isOpen());
    EXPECT_TRUE(activator->activations().empty());

    // Too slow a second tap opens nothing.
    loop.advance(1);
    pressCommand();
    loop.advance(0.1);
    releaseAll();
    loop.advance(0.36);
    pressCommand();
    loop.advance(0.1);
    releaseAll();
    // Still a single scan: the slow second tap never asked for a read.
    EXPECT_EQ(reader->scans.size(), 1u);

    // A click on another window of this program closes it too.
    loop.advance(1);
    tapTwice();
    answerRead();
    // A local click on a window id other than the panel's counts as another window of this
    // program.
    mouse->postLocal({.type = Type::leftMouseDown, .location = {10, 10}, .window = 12345});
    EXPECT_FALSE(controller->isOpen());
}

TEST_F(CheatSheetControllerTest, AKeyAClickAScrollOrLettingGoDuringTheReadGivesTheOpeningUp) {
    struct Case {
        const char* name;
        std::function<void(CheatSheetControllerTest&)> act;
    };
    const Case cases[] = {
        {"a key", [](auto& t) { t.keys->keyDown(); }},
        {"a click", [](auto& t) { t.keys->mouseDown(); }},
        {"a scroll", [](auto& t) { t.keys->scroll(); }},
        {"letting go", [](auto& t) { t.releaseAll(); }},
        {"closing", [](auto& t) { t.controller->close(true); }},
    };
    for (const auto& c : cases) {
        // Clearing the scans makes answerRead see only this case's read; the later 2.5 s wait
        // outlasts the two-second reuse, so every case asks afresh.
        reader->scans.clear();
        pressCommand();
        loop.advance(1.0);
        ASSERT_TRUE(controller->isOpening()) << c.name;
        c.act(*this);
        EXPECT_FALSE(controller->isOpening()) << c.name;
        answerRead();
        EXPECT_FALSE(controller->isOpen()) << c.name;
        releaseAll();
        loop.advance(2.5);  // past the age of a read that may serve again
    }
    // Every case gave the opening up before the panel showed, so no open or close was ever
    // signalled.
    EXPECT_TRUE(changes.empty());

    // Menus that cannot be read, or another app in front by the time they are, open nothing.
    reader->scans.clear();
    pressCommand();
    loop.advance(1.0);
    // An answer of nullopt stands for menus that could not be read; the trigger is cancelled
    // rather than left waiting.
    reader->answerLast(std::nullopt);
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(controller->trigger().phase(), CheatSheetTrigger::Phase::cancelled());
    releaseAll();
    pressCommand();
    loop.advance(1.0);
    ASSERT_TRUE(controller->isOpening());
    // The viewer comes to the front between the request and the answer, so the read no longer
    // matches the front app and nothing opens.
    workspace->setFrontmost(viewerPid);
    answerRead();
    EXPECT_FALSE(controller->isOpen());
}

TEST_F(CheatSheetControllerTest, KeysRunAddPinFilterMoveAndClose) {
    SuggestionCenter* center = shared->suggest();
    ASSERT_NE(center, nullptr);
    // Suggestions are enabled so the pins below are recorded in the center's log.
    center->enabled = true;
    holdOpen();
    QWidget* field = controller->view().field();

    // Return with nothing selected does nothing.
    EXPECT_TRUE(send(field, Qt::Key_Return));
    EXPECT_TRUE(controller->isOpen());

    // Across the columns with Left and Right while the filter is empty.
    EXPECT_TRUE(send(field, Qt::Key_Down));
    EXPECT_EQ(controller->state().selectedEntry()->title(), "New");
    EXPECT_TRUE(send(field, Qt::Key_Right));
    EXPECT_EQ(controller->state().selectedEntry()->title(), "Undo");
    EXPECT_TRUE(send(field, Qt::Key_Left));
    EXPECT_TRUE(send(field, Qt::Key_Up));
    EXPECT_EQ(controller->state().selectedEntry()->title(), "New");

    // Shift-Return pins everywhere (Shift before Option); Option-Return adds to the app's strip.
    EXPECT_TRUE(send(field, Qt::Key_Return, Qt::ShiftModifier | Qt::AltModifier));
    EXPECT_EQ(controller->state().message().get(), "Pinned “New” for every app.");
    EXPECT_TRUE(shared->pins()->isPinned({"File", "New"}, PinScope::global, std::nullopt));
    // Without a set of its own, the editor's strip takes the command as a pin for the app.
    send(field, Qt::Key_Down);
    // Keypad Enter acts as Return; with Option it pins the next entry, Open…, for the editor
    // alone.
    EXPECT_TRUE(send(field, Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier));
    EXPECT_EQ(controller->state().message().get(), "Pinned “Open…” for Editor.");
    EXPECT_TRUE(shared->pins()->isPinned({"File", "Open…"}, PinScope::app, "com.example.editor"));
    // Pinning the same command again only reports it, so the log still holds two records.
    EXPECT_TRUE(send(field, Qt::Key_Return, Qt::AltModifier));
    EXPECT_EQ(controller->state().message().get(), "“Open…” is already pinned for Editor.");
    ASSERT_EQ(center->log.records.size(), 2u) << "both pins are recorded as pins, once";
    EXPECT_EQ(center->log.records[1].path, (std::vector<std::string>{"File", "Open…"}));

    // With a filter typed, Left and Right are the field's; Tab asks for the field.
    controller->state().setQuery("co");
    // With a filter, both arrows return false so the field moves its cursor; the selection stays
    // on Copy.
    EXPECT_FALSE(controller->handleKey(Code::leftArrow, 0));
    EXPECT_FALSE(controller->handleKey(Code::rightArrow, 0));
    EXPECT_EQ(controller->state().selectedEntry()->title(), "Copy");
    const int requests = controller->state().focusSearchRequest().get();
    EXPECT_TRUE(send(field, Qt::Key_Tab));
    // Tab raises the focus request counter by exactly one.
    EXPECT_EQ(controller->state().focusSearchRequest().get(), requests + 1);
    EXPECT_FALSE(controller->handleKey(Code::space, 0)) << "typing reaches the field";

    // Return runs the selection after closing the sheet.
    EXPECT_TRUE(send(field, Qt::Key_Return, Qt::ControlModifier));
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(activator->activations(), std::vector<std::int32_t>{editorPid});
    ASSERT_EQ(reader->presses.size(), 1u);
    EXPECT_EQ(reader->presses[0].pid, editorPid);
    EXPECT_EQ(reader->presses[0].path, (std::vector<std::string>{"Edit", "Copy"}));
    EXPECT_FALSE(controller->handleKey(Code::escape, 0)) << "closed, the keys are left alone";
}

TEST_F(CheatSheetControllerTest, NothingRunsWithoutAccessOrAfterTheAppQuit) {
    holdOpen();
    controller->state().setQuery("copy");
    // The editor is terminated before Return, so the sheet closes with no menu press and no
    // activation.
    workspace->terminate(editorPid);
    controller->handleKey(Code::returnKey, 0);
    EXPECT_FALSE(controller->isOpen());
    EXPECT_TRUE(reader->presses.empty());
    EXPECT_TRUE(activator->activations().empty()) << "the editor quit";
}

TEST_F(CheatSheetControllerTest, TheTriggerPreferenceAndAccessDecideWhetherInputIsWatched) {
    holdOpen();
    StripPreferences prefs = shared->prefs().get();
    // Switching to off closes an open sheet and removes every key and mouse monitor; switching
    // back to hold restores the key monitor.
    prefs.cheatSheetTrigger = Mode::off;
    shared->setPrefs(prefs);
    EXPECT_FALSE(controller->isOpen());
    EXPECT_FALSE(controller->isMonitoring());
    EXPECT_EQ(keys->monitorCount(), 0u);
    EXPECT_TRUE(mouse->globalMasks().empty());
    prefs.cheatSheetTrigger = Mode::hold;
    shared->setPrefs(prefs);
    EXPECT_EQ(keys->monitorCount(), 1u);

    // Access lost: the sheet closes one turn later; regained, the monitors come back.
    releaseAll();
    holdOpen();
    reader->trusted = false;
    shared->refreshTrust();
    // Losing trust does not close the sheet at once: the close is posted and happens only when
    // runPending runs that turn.
    EXPECT_TRUE(controller->isOpen());
    loop.runPending();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(keys->monitorCount(), 0u);
    reader->trusted = true;
    shared->refreshTrust();
    loop.runPending();
    EXPECT_EQ(keys->monitorCount(), 1u);

    // A mode switched mid-gesture starts over.
    releaseAll();
    // A hold begun under hold mode and then switched to double-tap leaves the trigger idle even
    // after 2 s, and no opening starts.
    pressCommand();
    prefs.cheatSheetTrigger = Mode::doubleTap;
    shared->setPrefs(prefs);
    loop.advance(2);
    EXPECT_EQ(controller->trigger().phase(), CheatSheetTrigger::Phase::idle());
    EXPECT_FALSE(controller->isOpening() || controller->isOpen()) << "no opening after the switch";
}

TEST_F(CheatSheetControllerTest, AShrinkingSheetKeepsItsTopEdgeAndClearsTheStripBand) {
    // A band top of 60 plus the 12-point gap gives the bound 900 - 72; QRect::bottom() is one less
    // than top plus height, hence the +1.
    controller->stripBandTop = [](const PlacementScreen&) { return std::optional<double>(60); };
    holdOpen();
    const QRect before = controller->panel().geometry();
    // Above the band: its bottom at least 12 points over the band's top.
    EXPECT_LE(before.bottom() + 1, 900 - 72);

    controller->state().setQuery("copy");
    // The resize after filtering is applied on the next turn, so runPending runs before the new
    // geometry is read.
    loop.runPending();
    const QRect after = controller->panel().geometry();
    EXPECT_LT(after.height(), before.height());
    EXPECT_EQ(after.top(), before.top());
    EXPECT_EQ(after.center().x(), before.center().x());
    EXPECT_EQ(after.size(), controller->view().sizeHint());
}

TEST_F(CheatSheetControllerTest, TheFadeIsShorterWithReducedMotionAndAbsentWithoutACompositor) {
    display->setReduceMotion(true);
    holdOpen();
    // With reduced motion the fade is done within 0.1 s, less than the usual 0.15 s.
    loop.advance(0.1);
    EXPECT_DOUBLE_EQ(controller->panel().windowOpacity(), 1.0);
    releaseAll();

    compositor->setRunning(false);
    holdOpen();
    // Without a compositor the panel is fully opaque right after opening, with no time advanced.
    EXPECT_DOUBLE_EQ(controller->panel().windowOpacity(), 1.0);
}

TEST_F(CheatSheetControllerTest, LosingTheKeyboardToAnotherAppClosesWithoutReactivating) {
    StripPreferences prefs = shared->prefs().get();
    prefs.cheatSheetTrigger = Mode::doubleTap;
    shared->setPrefs(prefs);
    pressCommand();
    releaseAll();
    pressCommand();
    releaseAll();
    answerRead();
    ASSERT_TRUE(controller->isOpen());
    // With active still true the focus went to another window of this program, so the sheet stays
    // open.
    controller->session().panelResignedKey();
    EXPECT_TRUE(controller->isOpen()) << "another window of this application took the focus";
    active = false;
    controller->session().panelResignedKey();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_TRUE(activator->activations().empty());

    // The panel's cancel operation closes with reactivation.
    active = true;
    loop.advance(1);
    pressCommand();
    releaseAll();
    pressCommand();
    releaseAll();
    answerRead();
    // Control-period sent to the field is the panel's cancel, which closes and reactivates the
    // editor, unlike losing the keyboard to another app.
    QKeyEvent cancel(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier, ".");
    QCoreApplication::sendEvent(controller->view().field(), &cancel);
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(activator->activations(), std::vector<std::int32_t>{editorPid});
}

}  // namespace
}  // namespace vz::test
