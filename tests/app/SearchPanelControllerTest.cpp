/*
 * Tests SearchPanelController, which opens a search panel over the front app's menus, ranks them
 * as the user types, pins a chosen item and closes again. The fixture builds one shared StripModel
 * with its suggestion center on the test loop and simulated screen reader, one 1440 by 900
 * display, and the controller with simulated workspace, screens and display. Menus are read
 * asynchronously: each read adds to `reader->scans` and stays pending until `answerLast` gives it
 * items, or `std::nullopt` for a failed read. Every `openChanged` signal is recorded together with
 * whether the panel was visible at that moment.
 */
#include "app/SearchPanelController.hpp"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>

#include "app/KeyPanel.hpp"
#include "app/KeyPanelSession.hpp"
#include "core/strip/StripModelFixture.hpp"
#include "core/suggestions/UsageStore.hpp"
#include "platform/api/Keys.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/QtTestApp.hpp"
#include "ui/search/MenuSearchView.hpp"

namespace vz::test {
namespace {

using Flag = Keys::EventFlag;
using Code = Keys::Code;

class SearchPanelControllerTest : public StripModelTest {
  protected:
    SearchPanelControllerTest() {
        testing::qtApp();
        // The one display starts at the origin and is 1440 wide, so the placement checks centre on
        // x 720.
        screens->setScreens({SimScreens::plainDisplay(0, 0, 1440, 900, 1)});
        auto deps = dependencies();
        // The suggestion center is given the test loop as both loop and clock, and the simulated
        // screen reader, so tests step its timing and read its log directly.
        deps.suggestions = [this](Defaults& d, PersistenceQueue& queue, bool enabled) {
            return std::make_unique<SuggestionCenter>(d, queue, enabled, loop, loop, screenReader);
        };
        shared = std::make_shared<StripModel>(std::move(deps));
        // The controller is built only once `shared` exists, because it takes the shared model.
        make();
    }

    // The controller, with Qt's top-left corner of the main display at `primaryOrigin`.
    void make(QPoint primaryOrigin = {}) {
        // `make` can run again with another origin; assigning the new controller destroys the old
        // one.
        controller = std::make_unique<SearchPanelController>(
            shared, SearchPanelController::Services{
                        .loop = loop,
                        .clock = loop,
                        .workspaceEvents = workspace,
                        .workspace = activator,
                        .applications = std::make_shared<SimRunningApplications>(desktop),
                        .screens = screens,
                        .display = display,
                        .primaryOrigin = primaryOrigin,
                    });
        // The pointer is fixed at (100, 100), which lies on the only display, so the panel is
        // placed on that screen.
        controller->pointerLocation = [] { return Point{100, 100}; };
        controller->beep = [this] { ++beeps; };
        controller->session().applicationIsActive = [this] { return active; };
        // `shownWhenTold` shows the order of events: a false entry with `open` true means the
        // signal came before the panel became visible.
        QObject::connect(controller.get(), &SearchPanelController::openChanged, [this](bool open) {
            changes.push_back(open);
            shownWhenTold.push_back(controller->panel().isVisible());
        });
    }

    // The controller is destroyed before any fixture member, including the vectors its
    // `openChanged` handler writes to.
    ~SearchPanelControllerTest() override { controller.reset(); }

    // Opens the panel over the editor's menus, read afresh unless a read of the last two
    // seconds serves.
    void open() {
        // Only a read started by this call is answered; with no new scan the panel already has its
        // menus.
        const std::size_t reads = reader->scans.size();
        controller->showSearchPanel();
        if (reader->scans.size() > reads) {
            reader->answerLast(editorItems());
        }
        ASSERT_TRUE(controller->isOpen());
    }

    // A key press sent to a widget, through the application's key monitor.
    bool send(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(to, &event);
        // Whether the event was accepted tells if the controller's key handling took the key.
        return event.isAccepted();
    }

    std::vector<std::string> results() const {
        std::vector<std::string> out;
        for (const auto& r : controller->state().results().get()) {
            out.push_back(r.title());
        }
        return out;
    }

    std::shared_ptr<SimScreens> screens = std::make_shared<SimScreens>();
    std::shared_ptr<SimDisplaySettings> display = std::make_shared<SimDisplaySettings>();
    std::shared_ptr<SimWorkspace> activator = std::make_shared<SimWorkspace>();
    SimScreenReader screenReader;
    std::shared_ptr<StripModel> shared;
    std::unique_ptr<SearchPanelController> controller;
    int beeps = 0;
    bool active = true;
    std::vector<bool> changes;
    std::vector<bool> shownWhenTold;
};

TEST_F(SearchPanelControllerTest, OpensOverTheFrontAppsMenusNextToTheStripBand) {
    // The panel opens with the keys, reading, and takes the keyboard; the menus fill it later.
    controller->showSearchPanel();
    // The second call comes while the first read is still pending.
    controller->showSearchPanel();
    EXPECT_TRUE(controller->isOpen());
    EXPECT_TRUE(controller->isOpening()) << "still reading";
    EXPECT_EQ(reader->scans.size(), 1u) << "a pending opening starts no second read";
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(shownWhenTold, std::vector<bool>{false}) << "told before it shows";
    EXPECT_TRUE(controller->panel().isVisible());
    // An empty snapshot is how the state shows that the menus are still being read.
    EXPECT_FALSE(controller->state().snapshot().get()) << "the reading state";
    EXPECT_TRUE(results().empty());

    reader->answerLast(editorItems());
    EXPECT_TRUE(controller->isOpen());
    EXPECT_FALSE(controller->isOpening());
    EXPECT_EQ(changes, std::vector<bool>{true});
    ASSERT_TRUE(controller->previousApp());
    EXPECT_EQ(controller->previousApp()->processIdentifier, editorPid);

    const auto& snapshot = controller->state().snapshot().get();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->appName, "Editor");
    EXPECT_EQ(results().size(), editorItems().size());
    EXPECT_EQ(controller->state().selection().get(), 0);
    EXPECT_EQ(controller->view().field()->placeholderText(), "Search Editor\u2019s menus");

    // Centred on the screen under the pointer, 80 points below the top of its visible frame.
    const QSize size = controller->view().sizeHint();
    // Worked numbers: x is 1440 / 2 = 720 minus half the width; y is the visible frame's top of 25
    // plus 80, giving 105.
    EXPECT_EQ(controller->panel().geometry(),
              QRect(720 - size.width() / 2, 25 + 80, size.width(), size.height()));

    controller->showSearchPanel();
    EXPECT_EQ(reader->scans.size(), 1u) << "nothing while open";

    // Above a strip at the bottom of the screen.
    controller->closeSearchPanel(false);
    controller->stripBandTop = [](const PlacementScreen&) { return std::optional<double>(60); };
    open();
    // QRect's bottom() is inclusive, so bottom() + 1 is the panel's lower edge: 828 when the band
    // top is given as 60.
    EXPECT_EQ(controller->panel().geometry().bottom() + 1, 900 - 72);
}

TEST_F(SearchPanelControllerTest, ThePanelLandsOnTheMainDisplayWhereverQtPutsIt) {
    // A display left of the main one, whose top edge is 100 pixels higher: Qt puts the main
    // display's top-left corner at (1280, 100).
    make(QPoint(1280, 100));
    open();
    const QSize size = controller->view().sizeHint();
    EXPECT_EQ(controller->panel().geometry(),
              QRect(1280 + 720 - size.width() / 2, 100 + 25 + 80, size.width(), size.height()));
}

TEST_F(SearchPanelControllerTest, UnreadableMenusBeepOnceAndCloseThePanel) {
    controller->showSearchPanel();
    ASSERT_TRUE(controller->isOpen()) << "open and reading";
    // A failed read beeps once, closes the panel and reports the close, giving the changes true
    // then false.
    reader->answerLast(std::nullopt);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(controller->isOpen());
    EXPECT_FALSE(controller->isOpening());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(controller->panel().isVisible());

    // Without Accessibility access nothing is read at all, and nothing opens.
    changes.clear();
    // With `trusted` false no read starts, so only the beep happens and no change is signalled.
    reader->trusted = false;
    controller->showSearchPanel();
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(controller->isOpen());

    // Closed while it reads, the read's answer changes nothing: no panel, no sound.
    reader->trusted = true;
    controller->showSearchPanel();
    // Each open and close before the answer is reported once; the late answers, failed or not, add
    // no beep and no change.
    controller->closeSearchPanel(true);
    reader->answerLast(std::nullopt);
    reader->scans.clear();
    controller->showSearchPanel();
    controller->closeSearchPanel(true);
    reader->answerLast(editorItems());
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SearchPanelControllerTest, WhatIsTypedWhileTheMenusAreReadIsKeptAndRanked) {
    controller->showSearchPanel();
    ASSERT_TRUE(controller->isOpen());
    QLineEdit* field = controller->view().field();
    for (const char* key : {"t", "a", "b"}) {
        // Key code 0 with text only, so each event acts as a typed character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
        QCoreApplication::sendEvent(field, &press);
    }
    EXPECT_EQ(controller->state().query().get(), "tab");
    // Results stay empty until the read completes, even though the query already holds "tab".
    EXPECT_TRUE(results().empty()) << "nothing is ranked over part of a read";

    reader->answerLast(editorItems());
    EXPECT_EQ(controller->state().query().get(), "tab") << "kept when the menus arrive";
    EXPECT_EQ(field->text(), QStringLiteral("tab"));
    ASSERT_FALSE(results().empty());
    // Once the menus arrive, the kept query is ranked and "Insert Table" comes first.
    EXPECT_EQ(results().front(), "Insert Table");
}

TEST_F(SearchPanelControllerTest, KeysPinMoveAndClose) {
    open();
    QWidget* field = controller->view().field();
    ASSERT_EQ(results()[0], "Export as PDF\u2026");

    // Starting from selection 0, these three accepted keys together leave the selection at 1.
    EXPECT_TRUE(send(field, Qt::Key_Down, Qt::AltModifier));
    EXPECT_TRUE(send(field, Qt::Key_Down));
    EXPECT_TRUE(send(field, Qt::Key_Up, Qt::ShiftModifier));
    EXPECT_EQ(controller->state().selection().get(), 1);

    // Return pins for the app in front, whatever Shift, Option or Control say.
    EXPECT_TRUE(send(field, Qt::Key_Return, Qt::ShiftModifier | Qt::AltModifier));
    const auto editor = std::optional<std::string>("com.example.editor");
    // Selection 1 is "Insert Table" under Insert, and the pin is scoped to the editor's bundle id.
    EXPECT_TRUE(shared->pins()->isPinned({"Insert", "Insert Table"}, PinScope::app, editor));
    EXPECT_EQ(controller->state().message().get(), "Pinned “Insert Table” for Editor.");

    // Command (Ctrl here) with Return or keypad Enter pins for every app.
    send(field, Qt::Key_Down);
    EXPECT_TRUE(send(field, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier));
    EXPECT_TRUE(shared->pins()->isPinned({"Insert", "Insert Chart"}, PinScope::global, editor));
    EXPECT_EQ(controller->state().message().get(), "Pinned “Insert Chart” for every app.");

    // Typing reaches the field; keys of other windows are left alone.
    EXPECT_FALSE(controller->handleKey(Code::space, 0));
    QWidget other;
    const auto selection = controller->state().selection().get();
    // A key sent to a widget outside the panel must leave the selection where it was.
    send(&other, Qt::Key_Down);
    EXPECT_EQ(controller->state().selection().get(), selection);

    // Escape closes and gives the keyboard back to the app that was in front.
    EXPECT_TRUE(send(field, Qt::Key_Escape));
    EXPECT_FALSE(controller->isOpen());
    EXPECT_FALSE(controller->panel().isVisible());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Escape reactivates the editor once, by its process id.
    EXPECT_EQ(activator->activations(), std::vector<std::int32_t>{editorPid});
    EXPECT_EQ(controller->state().snapshot().get(), std::nullopt);
    // After closing, the controller handles no keys.
    EXPECT_FALSE(controller->handleKey(Code::escape, 0)) << "the monitor is gone";
}

TEST_F(SearchPanelControllerTest, ASuccessfulPinIsRecordedAsAPinWhenRecordingIsOn) {
    SuggestionCenter* center = shared->suggest();
    ASSERT_NE(center, nullptr);
    // Recording is turned on before opening so the pin below is logged.
    center->enabled = true;
    open();
    // Return with no flags pins the first result, "Export as PDF…", for the front app.
    controller->handleKey(Code::returnKey, 0);
    ASSERT_EQ(center->log.records.size(), 1u);
    const UsageRecord& record = center->log.records[0];
    EXPECT_EQ(record.bundleID, "com.example.editor");
    // The record holds the menu path from the top menu to the item, and a count of 1 for the first
    // pin.
    EXPECT_EQ(record.path, (std::vector<std::string>{"File", "Export as PDF…"}));
    EXPECT_EQ(record.count, 1);
    EXPECT_TRUE(record.searchRuns.empty()) << "a pin is neither a search nor a strip run";
    EXPECT_FALSE(record.stripRuns);

    // Pinning it again records nothing; nor does a pin while recording is off.
    controller->handleKey(Code::returnKey, 0);
    EXPECT_EQ(controller->state().message().get(),
              "“Export as PDF…” is already pinned for Editor.");
    center->enabled = false;
    controller->handleKey(Code::downArrow, 0);
    // The Command flag pins for every app; since recording is now off, the log still holds one
    // record.
    controller->handleKey(Code::returnKey, Flag::command);
    EXPECT_EQ(controller->state().message().get(), "Pinned “Insert Table” for every app.");
    EXPECT_EQ(center->log.records.size(), 1u);
    // Flushing writes the persisted state, so the usage log key is present in the defaults.
    shared->persistence().flush();
    EXPECT_TRUE(defaults.inner.value(UsageStore::logKey));
}

TEST_F(SearchPanelControllerTest, AnAppWithoutBundleIdCanOnlyPinEverywhere) {
    // An app launched without a bundle id is made the front app, so nothing can be pinned for it
    // alone.
    desktop->launch(503, std::nullopt, "Loose Tool");
    workspace->activate(503);
    SuggestionCenter* center = shared->suggest();
    center->enabled = true;
    open();
    controller->handleKey(Code::returnKey, 0);
    EXPECT_EQ(controller->state().message().get(),
              "This app cannot have its own pins. Use ⌘Return to pin everywhere.");
    EXPECT_TRUE(controller->state().messageIsError().get());
    controller->handleKey(Code::returnKey, Flag::command);
    EXPECT_EQ(controller->state().message().get(), "Pinned “Export as PDF…” for every app.");
    // Even the global pin leaves the log empty, since a record needs the app's bundle id.
    EXPECT_TRUE(center->log.records.empty()) << "no app to record it for";
}

TEST_F(SearchPanelControllerTest, LosingTheFocusToAnotherAppClosesWithoutReactivating) {
    open();
    controller->session().panelResignedKey();
    // With `applicationIsActive` still true, the focus went to another window of this application
    // and the panel stays open.
    EXPECT_TRUE(controller->isOpen()) << "another window of this application took the focus";

    active = false;
    controller->session().panelResignedKey();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_TRUE(activator->activations().empty()) << "the clicked app keeps the focus";

    // A cancel operation closes with reactivation.
    open();
    // Ctrl+Period typed into the field acts as a cancel.
    QKeyEvent cancel(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier, ".");
    QCoreApplication::sendEvent(controller->view().field(), &cancel);
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(activator->activations(), std::vector<std::int32_t>{editorPid});
}

TEST_F(SearchPanelControllerTest, NothingIsReactivatedForThisProcessOrAnAppThatQuit) {
    // With this process in front, there is no previous app to return to, so closing activates
    // nothing.
    workspace->setFrontmost(ownPid);
    open();
    EXPECT_FALSE(controller->previousApp());
    controller->closeSearchPanel(true);
    EXPECT_TRUE(activator->activations().empty());

    workspace->setFrontmost(viewerPid);
    open();
    // The viewer quits while the panel is open, so the close finds nothing to activate.
    workspace->terminate(viewerPid);
    controller->closeSearchPanel(true);
    EXPECT_TRUE(activator->activations().empty());
}

TEST_F(SearchPanelControllerTest, ThePanelFollowsTheThemeAndTheSystemAppearance) {
    EXPECT_FALSE(controller->view().appearance().dark);
    // The system's dark setting is followed while the theme leaves the appearance to the system.
    display->setDarkAppearance(true);
    EXPECT_TRUE(controller->view().appearance().dark);

    StripPreferences prefs = shared->prefs().get();
    // A theme forced to light overrides the dark system setting, and the view takes the whole
    // theme from the preferences.
    prefs.theme.appearance = StripTheme::Appearance::light;
    shared->setPrefs(prefs);
    EXPECT_FALSE(controller->view().appearance().dark);
    EXPECT_EQ(controller->view().appearance().theme, prefs.theme);
}

}  // namespace
}  // namespace vz::test
