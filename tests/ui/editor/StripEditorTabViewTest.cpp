/*
 * Exercises StripEditorTabView, the page that edits one app's strip or the every-app strip,
 * through a fixture that wraps the shared strip-editor fakes in a StripEditorTab and shows the
 * view. Tests drive the page through widgets (picker, buttons, key events, slot drags sent to the
 * stage or the window) or through controller commands and observable values. They then check
 * labels, controller state and what the fake source stored. Time moves only through the fixture's
 * loop: runPending flushes queued work and advance moves the clock, so toasts, slides, lifts and
 * landing flights finish at known moments. open() must come after any change to the fakes, apps,
 * picked or animator.
 */
#include "ui/editor/StripEditorTabView.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include "core/editor/EditorStageText.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/editing/EditorDragData.hpp"
#include "ui/editor/EditorCapacityView.hpp"
#include "ui/editor/EditorLiftLayer.hpp"
#include "ui/editor/EditorSlot.hpp"
#include "ui/editor/EditorSlotRow.hpp"
#include "ui/editor/EditorStage.hpp"
#include "ui/editor/EditorToast.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/strip/StripMessage.hpp"

namespace vz::test {
namespace {

// Key code handed to the fixture's key monitor in the drag-cancel test; it reaches the controller
// through keys.press, not as a Qt key event to a widget.
constexpr std::uint16_t escapeKey = 53;

struct StripEditorTabViewTest : StripEditorFixture {
    // The running applications the picker lists after the followed app; the first test expects
    // this entry as its last row.
    std::vector<RunningApplication> apps{{11, std::string("com.example.mail"), "Mail"}};
    // What the Other App chooser returns; empty stands for a cancelled choice.
    std::optional<AppChoice> picked;
    // Replaced on each open(), which destroys the previous view; the light and dark picture test
    // relies on this on its second pass.
    std::unique_ptr<StripEditorTabView> view;
    // Slides and the lifted copy's flight run here when set.
    std::unique_ptr<FrameAnimator> animator;

    // Makes sure a QApplication exists before any widget is built, since Qt refuses to create
    // widgets without one.
    StripEditorTabViewTest() { testing::qtApp(); }

    // Builds the page around the fixture's fakes and shows it. The default target is the fixture's
    // appID named "Editor", so the picker opens on that app's row. `dark` picks the dark look for
    // pictures.
    StripEditorTabView& open(std::optional<MenuTarget> target = MenuTarget{7, "Editor", appID},
                             bool dark = false) {
        StripEditorController::Dependencies deps{
            .model = source,
            .loop = loop,
            .keys = keys,
            .workspace = workspace,
        };
        // The lambda captures `this`, so the picker reads `apps` as it is whenever it asks, not as
        // it was at open().
        auto tab = std::make_unique<StripEditorTab>(StripEditorTab::Dependencies{
            .controller = std::move(deps),
            .target = std::move(target),
            .runningApplications = [this] { return apps; },
            .ownBundleID = std::string("app.vuviduzo.Vuviduzo"),
        });
        // The chooser ignores its parent widget and returns `picked`; animator.get() is null
        // unless a test set one before open(), and the view gets the pointer only here.
        view = std::make_unique<StripEditorTabView>(
            std::move(tab),
            StripEditorTabView::Services{[this](QWidget*) { return picked; }, animator.get()});
        // The look is applied before show() so the first layout already uses its colours and
        // metrics.
        SettingsLook::apply(view.get(), SettingsLook{dark, false});
        view->show();
        // Flushes work the controller queued while loading, so the page shows the loaded strip
        // before the test looks at it.
        loop.runPending();
        return *view;
    }
    StripEditorController& controller() { return view->tab().controller(); }
    // Reads the editor's current order, so after a move the same index names another item; tests
    // that need an item across a move keep its id first.
    UUID idAt(std::size_t index) { return controller().editor->items().at(index).id; }
    EditorSlotRow& row() { return *view->stage()->row(); }
    // at() throws on an index past the end, which is why tests assert the slot count before
    // reaching for a later slot.
    EditorSlot& slot(std::size_t index) { return *row().slots().at(index); }
    // Names come from the editor's state; storedTitles() from the fixture shows what was written
    // to the source instead.
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const auto& item : controller().editor->items()) {
            out.push_back(controller().editor->name(item));
        }
        return out;
    }
    // Only a press is sent, and sendEvent delivers it synchronously, so the slot has acted on it
    // when this returns.
    void key(QWidget& to, int code, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, code, mods);
        QApplication::sendEvent(&to, &press);
    }
    // A drag of slot `index` moved by (dx, dy) from its centre.
    void dragSlot(std::size_t index, double dx, double dy) {
        EditorSlot& s = slot(index);
        // The centre is read afresh on each call, in global coordinates, as the stage expects its
        // pointer position.
        const QPointF centre = s.mapToGlobal(QPointF(s.rect().center()));
        view->stage()->slotDragMoved(&s, QPointF(dx, dy), centre + QPointF(dx, dy));
    }
    // Ends the drag at the stage, then lets two seconds pass so a landing flight can finish; the
    // second runPending applies the move made on landing.
    void release(std::size_t index) {
        view->stage()->slotDragEnded(&slot(index));
        loop.runPending();
        loop.advance(2);
        loop.runPending();
    }
};

TEST_F(StripEditorTabViewTest, OpensOnTheFollowedAppWithItsTitleAndTheScopesOnOffer) {
    open();
    // The page has a fixed size, which later tests use as the bound a toast must keep within.
    EXPECT_EQ(view->size(), QSize(972, 700));
    EXPECT_EQ(view->titleLabel()->text(), "A little help for Editor.");
    EXPECT_EQ(view->subtitleLabel()->text(), "Keep the commands you reach for most.");
    const auto rows = view->pickerRows();
    // Every App, a divider, the followed app, then each running app from `apps`: 1 + 1 + 1 + 1 =
    // 4.
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].second, "Every App");
    // The divider row carries an empty key.
    EXPECT_EQ(rows[1].first, "") << "a divider";
    EXPECT_EQ(rows[2], (std::pair<std::string, QString>{appID, "Editor"}));
    EXPECT_EQ(rows[3], (std::pair<std::string, QString>{"com.example.mail", "Mail"}));
    // Row 2 is the followed app, the tab's selected key at open.
    EXPECT_EQ(view->picker()->currentIndex(), 2);
    EXPECT_EQ(view->picker()->accessibleName(), "Strip for");

    // Every app, chosen in the picker: there are no unfinished commands, so it switches at once.
    view->picker()->activated(0);
    EXPECT_EQ(view->titleLabel()->text(), "Commands for every app.");
    EXPECT_EQ(view->subtitleLabel()->text(), "Commands here show on the strip in every app.");
    EXPECT_EQ(view->picker()->currentIndex(), 0);
    // The fill switch's row is hidden for the every-app scope.
    EXPECT_TRUE(view->stage()->fillRow()->isHidden());
}

// An app's long name wraps the title to two lines at most, the second cut with "…" at a word's
// end; the subtitle and the stage stay where they were.
TEST_F(StripEditorTabViewTest, ALongAppNameKeepsTheTitleToTwoLinesEndingInTheMark) {
    // Appends until the name is at least 96 characters: 36 + 21 + 21 + 21 = 99, far too long for
    // one line of the title.
    std::string name = "Calc Sheets for the Quarterly Report";
    while (name.size() < 96) {
        name += " Including Every Note";
    }
    // The target's name already ends in "…", as a name cut elsewhere would.
    open(MenuTarget{7, name + "…", "com.example.sheets"});
    SettingsLabel& title = *view->titleLabel();
    // The title must not add its closing full stop after that mark.
    EXPECT_FALSE(title.text().endsWith(QStringLiteral("….")));
    // shownText() is the laid-out text with a newline between lines, unlike text(), which is the
    // whole sentence.
    const QStringList lines = title.shownText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("A little help for Calc")));
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    // The character before the mark is no space, so the cut falls at a word's end rather than
    // after a trailing blank.
    EXPECT_FALSE(lines[1].chopped(1).endsWith(QLatin1Char(' ')));
    // Exactly two lines tall; a third line or a taller label would push the subtitle down.
    EXPECT_EQ(title.height(), 2 * title.fontMetrics().lineSpacing());
    EXPECT_GE(view->subtitleLabel()->geometry().top(), title.geometry().bottom());
    // Saves a picture of the page for a person to look over; the call must report success.
    EXPECT_TRUE(testing::keepPictureOnDesktop(*view, false, 0, "strip-editor-long-app-name"));
}

TEST_F(StripEditorTabViewTest, AsksBeforeASwitchDropsUnfinishedCommands) {
    open();
    // A new keystroke chip has no keys yet, so it is an unfinished command that a switch would
    // drop.
    controller().perform(EditorCommand::addChip(EditorChipKind::keystroke));
    // Row 3 is Mail; with one unfinished command the view asks first instead of switching.
    view->picker()->activated(3);
    QMessageBox* box = view->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Discard unfinished commands?");
    EXPECT_EQ(box->informativeText(),
              "1 command is not finished and is not saved. Switching to another app drops it; "
              "finished commands are already saved.");
    EXPECT_EQ(view->picker()->currentIndex(), 2) << "the picker waits for the answer";
    // Escape is "Keep Editing".
    box->reject();
    EXPECT_EQ(view->confirmation(), nullptr);
    EXPECT_EQ(view->tab().selectedKey.get(), appID);
    // Still three: the fixture's two commands plus the kept unfinished one.
    EXPECT_EQ(titles().size(), 3U);

    view->picker()->activated(3);
    box = view->confirmation();
    ASSERT_NE(box, nullptr);
    QAbstractButton* discard = nullptr;
    // The box's buttons are found by their text, as the view gives them no other handle here.
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == "Discard") {
            discard = button;
        }
    }
    ASSERT_NE(discard, nullptr);
    discard->click();
    EXPECT_EQ(view->tab().selectedKey.get(), "com.example.mail");
    EXPECT_EQ(view->titleLabel()->text(), "A little help for Mail.");
}

TEST_F(StripEditorTabViewTest, OtherAppAddsThePickedAppAndSwitchesToIt) {
    open();
    // An empty choice stands for the user cancelling the chooser.
    picked.reset();
    view->otherAppButton()->click();
    EXPECT_EQ(view->tab().selectedKey.get(), appID) << "a cancelled choice changes nothing";
    // The chosen app's name "Paint.app" shows as "Paint" in both the title and the picker.
    picked = AppChoice{"org.example.paint", "Paint.app"};
    view->otherAppButton()->click();
    EXPECT_EQ(view->titleLabel()->text(), "A little help for Paint.");
    EXPECT_EQ(view->picker()->currentText(), "Paint");
}

TEST_F(StripEditorTabViewTest, UndoAndRedoFollowTheHistoryAndKeepTheirKeysOffInTextFields) {
    open();
    EXPECT_FALSE(view->undoButton()->isEnabled());
    EXPECT_FALSE(view->redoButton()->isEnabled());
    EXPECT_EQ(view->undoButton()->toolTip(), "Undo (Ctrl+Z)");
    EXPECT_EQ(view->redoButton()->toolTip(), "Redo (Ctrl+Shift+Z)");
    // One move gives the history one step, enabling Undo.
    controller().perform(EditorCommand::moveRight(idAt(0)));
    EXPECT_TRUE(view->undoButton()->isEnabled());
    EXPECT_TRUE(view->undoKeysEnabled());
    // With a text field focused the page's undo keys turn off; with a slot focused they come back.
    view->tab().focus.set(EditorFocus::field(EditorFocus::Kind::label));
    EXPECT_FALSE(view->undoKeysEnabled());
    view->tab().focus.set(EditorFocus::slot(idAt(0)));
    EXPECT_TRUE(view->undoKeysEnabled());
    // Undo puts "Insert Table" back first; redo makes the same move again.
    view->undoButton()->click();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Insert Table", "Show Ruler"}));
    EXPECT_TRUE(view->redoButton()->isEnabled());
    view->redoButton()->click();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Show Ruler", "Insert Table"}));
}

TEST_F(StripEditorTabViewTest, ARemovalRaisesTheAnnouncedToastWhoseUndoPutsTheCommandBack) {
    open();
    std::vector<std::pair<QString, int>> said;
    // Records each announcement with its priority, to check what is read aloud.
    QObject::connect(
        view.get(), &StripEditorTabView::announced,
        [&said](const QString& text, int priority) { said.emplace_back(text, priority); });
    // Backspace on a selected-by-key slot removes it and raises the toast.
    key(slot(0), Qt::Key_Backspace);
    loop.runPending();
    ASSERT_FALSE(view->toast()->isHidden());
    EXPECT_EQ(view->toast()->text(), "Removed “Insert Table” from the strip");
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said.front().first, "Removed “Insert Table” from the strip");
    // The removal is announced once, with priority 90.
    EXPECT_EQ(said.front().second, 90);
    EXPECT_TRUE(testing::keepPictureOnDesktop(*view, false, 0, "strip-editor-toast"));
    view->toast()->undoButton()->click();
    EXPECT_TRUE(view->toast()->isHidden());
    EXPECT_EQ(titles(), (std::vector<std::string>{"Insert Table", "Show Ruler"}));
    // The toast also goes by itself after 5 seconds.
    key(slot(1), Qt::Key_Delete);
    loop.advance(5);
    EXPECT_TRUE(view->toast()->isHidden());
}

// A removal's sentence too long for the page (a command's title from an app's menus) is cut in
// its middle and read out whole; in a window that shows the top of the page only, the toast
// stands at the foot of what shows.
TEST_F(StripEditorTabViewTest, ALongToastKeepsToThePageAndToThePartOfItInView) {
    open();
    // 400 letters make the sentence far wider than the 972-point page.
    const std::string title = "Insert " + std::string(400, 'f') + " Table";
    // Sets the toast straight on the controller, as a removal would.
    controller().toast.set("Removed “" + title + "” from the strip");
    const QWidget* toast = view->toast();
    ASSERT_FALSE(toast->isHidden());
    // Both checks together keep the toast inside the page's left and right edges.
    EXPECT_LE(toast->width(), view->width());
    EXPECT_GE(toast->x(), 0);
    EXPECT_TRUE(view->toast()->shownText().startsWith(QString::fromUtf8("Removed “Insert fff")));
    EXPECT_TRUE(view->toast()->shownText().endsWith(QString::fromUtf8("Table” from the strip")));
    // The mark stands in the middle, between the kept start and end.
    EXPECT_TRUE(view->toast()->shownText().contains(QChar(0x2026)));
    // The accessible name carries the whole sentence, so nothing is lost when it is read out.
    EXPECT_EQ(view->toast()->accessibleName(),
              QString::fromStdString("Removed “" + title + "” from the strip"));
    EXPECT_TRUE(view->toast()->undoButton()->isVisibleTo(view->toast()));

    // A window 300 points tall shows only the top of the 700-point page.
    QScrollArea window;
    window.resize(view->width() + 20, 300);
    // setWidget reparents the view into the scroll area.
    window.setWidget(view.get());
    window.show();
    QApplication::processEvents();
    // A fresh toast is placed after the view sits in the shorter window, so its position reflects
    // the part in view.
    controller().toast.set(std::string("Removed “Insert Table” from the strip"));
    const QRect inView = window.viewport()->rect();
    EXPECT_TRUE(inView.contains(
        QRect(view->toast()->mapTo(window.viewport(), QPoint(0, 0)), view->toast()->size())))
        << view->toast()->y();
    // takeWidget gives the view back; otherwise the scroll area would delete it on leaving scope
    // while the fixture's unique_ptr still owns it.
    window.takeWidget();
}

TEST_F(StripEditorTabViewTest, ANoticeOfAKeyThatCouldNotComeBackIsShownUntilOK) {
    open();
    // The fake source reports this notice when the undo tries to bring a shortcut back.
    source.restoreNotice = "The shortcut ⌘K is taken.";
    controller().perform(EditorCommand::moveRight(idAt(0)));
    view->undoButton()->click();
    QMessageBox* alert = view->noticeAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), "Shortcut Not Restored");
    // The notice is shown with the shortcut written as Ctrl+K.
    EXPECT_EQ(alert->informativeText(), "The shortcut Ctrl+K is taken.");
    alert->accept();
    // Accepting the alert clears the controller's notice.
    EXPECT_FALSE(controller().notice.get());
}

TEST_F(StripEditorTabViewTest, SlotsCarryNumbersAfterPinsAndDimWhatTheStripCannotShow) {
    PinStore pins = source.pinStore;
    // Two app pins come ahead of the set's commands on the strip.
    pins.setPinned({"File", "Save"}, PinScope::app, appID, true);
    pins.setPinned({"File", "Print…"}, PinScope::app, appID, true);
    std::vector<AppSetItem> items;
    for (const char* title : {"A", "B", "C", "D", "E"}) {
        items.push_back(setItem("Edit", title));
    }
    source.pinStore = pins;
    source.sets.store(AppSet{appID, "Editor", items, true});
    open();
    ASSERT_EQ(row().slots().size(), 5U);
    // With 2 pins, the first command takes place 3 and the fourth place 6; the fifth has no place
    // left among six.
    EXPECT_EQ(slot(0).place().number, 3);
    EXPECT_EQ(slot(3).place().number, 6);
    EXPECT_EQ(slot(4).place().number, std::nullopt);
    EXPECT_FALSE(slot(4).place().shown);
    // A command that won't show is drawn at 0.45 opacity.
    EXPECT_DOUBLE_EQ(slot(4).faceOpacity(), 0.45);
    EXPECT_EQ(slot(4).toolTip(), "E: not shown, the strip is full");
    EXPECT_EQ(slot(0).toolTip(), "A · Alt+← Alt+→ move, Backspace removes");
    // Place 3 of 5 counts only the set's commands, not the pins.
    EXPECT_EQ(slot(2).accessibleLabel(), "C, place 3 of 5");
    EXPECT_EQ(slot(4).accessibleValue(), "not shown, the strip is full");
    const QStringList notes = view->stage()->notes();
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes[0],
              "1 dimmed command won't show: the strip has six places. They fill in when a menu "
              "command is missing.");
    EXPECT_EQ(notes[1], "2 pins come first on the real strip.");
    EXPECT_EQ(notes[2], "Drag to arrange · Select a command to edit it");
    // 2 pins + 4 shown commands = 6 of 6 places, and the fifth command is the one that won't show.
    EXPECT_EQ(view->stage()->capacity()->text(), "6 of 6 places used · 1 won't show");
    EXPECT_TRUE(view->stage()->capacity()->warns());
    EXPECT_TRUE(testing::keepPictureOnDesktop(*view, false, 0, "strip-editor"));
}

TEST_F(StripEditorTabViewTest, EveryAppsStripNumbersItsPlacesInTheStripsOrder) {
    // One custom action and one global pin make up the every-app strip.
    source.actionList = {CustomAction(UUID::nameBased("Docs"), "Docs", "link",
                                      CustomActionKind::url, "https://example.com", std::nullopt,
                                      true)};
    source.pinStore.globalPins = {{"Edit", "Copy"}};
    open();
    // Loads the every-app scope straight through the controller rather than the picker.
    controller().load(EditorScope::everywhere());
    loop.runPending();
    ASSERT_EQ(titles(), (std::vector<std::string>{"Docs", "Copy"}));
    // With the action already ahead of the pin, no order note is needed.
    EXPECT_FALSE(view->stage()->notes().contains(EditorStageText::orderNote));

    // The pin arranged first still follows the command on the strip, and the stage says so.
    controller().perform(EditorCommand::moveLeft(idAt(1)));
    ASSERT_EQ(titles(), (std::vector<std::string>{"Copy", "Docs"}));
    // Numbers follow the strip's order, not the editor's: Copy, arranged first, is place 2 and
    // Docs is place 1.
    EXPECT_EQ(slot(0).place().number, 2);
    EXPECT_EQ(slot(1).place().number, 1);
    EXPECT_TRUE(view->stage()->notes().contains(EditorStageText::orderNote));
}

TEST_F(StripEditorTabViewTest, AnEmptyStripInvitesCommands) {
    // A set with no items, so the row shows its empty message instead of slots.
    source.sets.store(AppSet{appID, "Editor", {}, true});
    open();
    EXPECT_TRUE(row().slots().empty());
    ASSERT_NE(row().emptyMessage(), nullptr);
    EXPECT_TRUE(row().emptyMessage()->isVisible());
    EXPECT_EQ(view->stage()->capacity()->text(), "Nothing on the strip yet");
    // With nothing placed there is no bar and no value to read out.
    EXPECT_FALSE(view->stage()->capacity()->showsBar());
    EXPECT_EQ(view->stage()->capacity()->toolTip(),
              "Add commands from below; the strip has six places.");
    EXPECT_EQ(view->stage()->capacity()->value(), "");
}

TEST_F(StripEditorTabViewTest, TheFillSwitchIsOneUndoableStepWrittenAtOnce) {
    open();
    const bool was = controller().editor->state().autoFill;
    // Counts writes to the source, to show one click writes exactly once.
    const int writes = source.replaces;
    view->stage()->fillSwitch()->click();
    EXPECT_EQ(controller().editor->state().autoFill, !was);
    EXPECT_EQ(source.replaces, writes + 1);
    // The stored set carries the new value at once, not after a later save.
    EXPECT_EQ(source.sets.set(appID)->autoFill, !was);
    view->undoButton()->click();
    EXPECT_EQ(controller().editor->state().autoFill, was);
    // Undo restores both the state and the switch's checked look.
    EXPECT_EQ(view->stage()->fillSwitch()->isChecked(), was);
}

// Six places of long names make a strip wider than the well: the vertical wheel scrolls it
// sideways, and goes on to the page at either end; the selected place, and the place that takes
// the keyboard, scroll into view.
TEST_F(StripEditorTabViewTest, TheWellScrollsSidewaysByTheWheelAndToTheSelectedOrFocusedPlace) {
    std::vector<AppSetItem> items;
    // Six long names make the row wider than the well, so it must scroll sideways.
    for (const char* title : {"Find and Replace", "Duplicate Line or Selection", "Increase Indent",
                              "Decrease Indent", "Select Another Font", "Delete the Selection"}) {
        items.push_back(setItem("Edit", title));
    }
    source.sets.store(AppSet{appID, "Editor", items, true});
    open();
    QScrollArea* well = view->stage()->well();
    QScrollBar* across = well->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the strip fits the well: nothing to scroll";
    // True when the slot's whole rectangle lies inside the well's viewport.
    const auto shows = [&](std::size_t index) {
        const QRect place(slot(index).mapTo(well->viewport(), QPoint(0, 0)), slot(index).size());
        return well->viewport()->rect().contains(place);
    };
    // Each notch is 120 units of vertical wheel; a negative count turns down. The returned
    // acceptance shows whether the well took the turn or left it to the page.
    const auto wheel = [&](int notches) {
        const QPointF at = well->viewport()->rect().center();
        QWheelEvent event(at, well->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(well->viewport(), &event);
        return event.isAccepted();
    };
    // The sixth slot starts out of view to the right.
    ASSERT_FALSE(shows(5));

    // Down turns it right, to the end, where the wheel is left to the page.
    EXPECT_TRUE(wheel(-1));
    EXPECT_GT(across->value(), 0);
    // Turns down until the scroll bar reaches its maximum; each turn must still be taken by the
    // well.
    while (across->value() < across->maximum()) {
        ASSERT_TRUE(wheel(-1));
    }
    EXPECT_TRUE(shows(5));
    // At the right end a turn down is not accepted, so it goes on to the page.
    EXPECT_FALSE(wheel(-1)) << "at the end the page scrolls";
    // Up turns it back.
    EXPECT_TRUE(wheel(1));
    EXPECT_LT(across->value(), across->maximum());
    while (across->value() > 0) {
        ASSERT_TRUE(wheel(1));
    }
    // At the left end a turn up goes to the page likewise.
    EXPECT_FALSE(wheel(1));
    EXPECT_TRUE(shows(0));

    // The last place selected comes into view on the next turn; so does the selected place when
    // the page comes back on screen, and when the keyboard comes back to it.
    controller().selection.set(idAt(5));
    loop.runPending();
    EXPECT_TRUE(shows(5));
    // Scrolls back to the start so each following case must bring the place in view again.
    across->setValue(0);
    view->hide();
    view->show();
    loop.runPending();
    EXPECT_TRUE(shows(5)) << "shown again";
    across->setValue(0);
    // The window must be active for setFocus to give focus.
    QApplication::setActiveWindow(view.get());
    // Focus goes to the picker first, so moving it back to the slot by Backtab is a return of the
    // keyboard.
    view->picker()->setFocus(Qt::TabFocusReason);
    slot(5).setFocus(Qt::BacktabFocusReason);
    ASSERT_TRUE(slot(5).hasFocus());
    loop.runPending();
    EXPECT_TRUE(shows(5)) << "the keyboard back on it";
}

TEST_F(StripEditorTabViewTest, SlotsTakeTheirKeysSelectionMenuAndNamedActions) {
    open();
    // A click selects and gives the keyboard.
    slot(1).choose();
    EXPECT_EQ(controller().selection.get(), idAt(1));
    EXPECT_EQ(view->tab().focus.get(), EditorFocus::slot(idAt(1)));
    EXPECT_TRUE(slot(1).isSelected());
    // Plain arrows and modified deletes are not the slot's.
    key(slot(1), Qt::Key_Left);
    key(slot(1), Qt::Key_Backspace, Qt::ShiftModifier);
    key(slot(1), Qt::Key_Backspace, Qt::ControlModifier);
    key(slot(1), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Insert Table", "Show Ruler"}));
    key(slot(1), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Show Ruler", "Insert Table"}));
    // At the left end a move changes nothing.
    key(slot(0), Qt::Key_Left, Qt::AltModifier | Qt::KeypadModifier);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Show Ruler", "Insert Table"}));

    // Move Left, Move Right, a divider, Remove from Strip; the moves are enabled by where the slot
    // stands.
    const auto first = slot(0).menuEntries();
    ASSERT_EQ(first.size(), 4U);
    EXPECT_EQ(first[0].title, "Move Left");
    EXPECT_FALSE(first[0].enabled);
    EXPECT_TRUE(first[1].enabled);
    EXPECT_FALSE(first[2].command) << "a divider";
    EXPECT_EQ(first[3].title, "Remove from Strip");
    // The last slot cannot move right.
    EXPECT_FALSE(slot(1).menuEntries()[1].enabled);

    std::vector<std::string> named;
    // The first slot's named actions leave out Move Left, since it cannot move left.
    for (const auto& [name, command] : slot(0).actions()) {
        named.push_back(name);
    }
    EXPECT_EQ(named, (std::vector<std::string>{"Move Right", "Delete"}));
    // Named actions run the same commands as the keys and menu.
    slot(0).runAction("Move Right");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Insert Table", "Show Ruler"}));
    slot(1).runAction("Delete");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Insert Table"}));
}

TEST_F(StripEditorTabViewTest, AnUnfinishedCommandIsDashedAndSaysWhy) {
    open();
    // A keystroke chip with no keys yet is unfinished; it lands at index 2, after the two fixture
    // commands.
    controller().perform(EditorCommand::addChip(EditorChipKind::keystroke));
    loop.runPending();
    EditorSlot& added = slot(2);
    EXPECT_FALSE(added.isFinished());
    // An unfinished command is drawn at 0.6 opacity, brighter than one that won't show (0.45).
    EXPECT_DOUBLE_EQ(added.faceOpacity(), 0.6);
    EXPECT_EQ(added.accessibleValue(), "not finished");
    ASSERT_TRUE(added.problem());
    // The tooltip ends with the controller's reason the command is not finished.
    EXPECT_TRUE(added.toolTip().endsWith(QString::fromStdString(*added.problem())));
}

TEST_F(StripEditorTabViewTest, DraggingASlotAcrossItsNeighbourMovesIt) {
    open();
    // The lifted centre 10 points past the neighbour's centre (more than the 6 of hysteresis),
    // with the pointer still over the strip.
    const double step =
        slot(1).x() + slot(1).width() / 2.0 + 10 - (slot(0).x() + slot(0).width() / 2.0);
    // A first small move of 4 points starts the drag, selects the slot and lifts it.
    dragSlot(0, 4, 0);
    EXPECT_EQ(controller().selection.get(), idAt(0));
    ASSERT_EQ(controller().reorder.gesture->phase, ReorderGesture::Phase::dragging);
    EXPECT_TRUE(slot(0).isLifted()) << "the lifted copy stands in for it";
    EXPECT_FALSE(slot(0).isHidden()) << "shown still, it keeps the pointer and the keyboard";
    const auto copy = view->liftLayer()->copy();
    ASSERT_TRUE(copy);
    // Without an animator the lift's scale of 1.05 is reached at once.
    EXPECT_DOUBLE_EQ(copy->scale, 1.05);
    // No removal band while the pointer is over the strip.
    EXPECT_FALSE(copy->band);
    dragSlot(0, step, 0);
    // The move is made only on release, and the stored order matches.
    release(0);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Show Ruler", "Insert Table"}));
    // The lifted copy is gone once the drag has ended.
    EXPECT_FALSE(view->liftLayer()->copy());
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Show Ruler", "Insert Table"}));
}

// The pointer's press, moves and release as the window system hands them to the window, so that
// Qt routes them: the pressed slot keeps the pointer while its lifted copy is drawn instead.
TEST_F(StripEditorTabViewTest, APointerDragRoutedThroughTheWindowMovesTheSlot) {
    open();
    QWindow* window = view->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto send = [&](QEvent::Type type, QPoint global) {
        const QPointF local = window->mapFromGlobal(QPointF(global));
        // Moves carry no changed button but the left one held; the release changes the left button
        // and leaves none held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, local, QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
        loop.runPending();
    };
    const QPoint from = slot(1).mapToGlobal(slot(1).rect().center());
    // A quarter into slot 0, well past its centre, so slot 1 crosses its neighbour going left.
    const QPoint to = slot(0).mapToGlobal(QPoint(slot(0).width() / 4, slot(0).height() / 2));
    send(QEvent::MouseButtonPress, from);
    // Eight steps move the pointer gradually, as a real drag does, past the start threshold and
    // then the neighbour.
    for (int step = 1; step <= 8; ++step) {
        send(QEvent::MouseMove, from + (to - from) * step / 8);
    }
    send(QEvent::MouseButtonRelease, to);
    // Two seconds let the landing finish before checking what was stored.
    loop.advance(2);
    loop.runPending();
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Show Ruler", "Insert Table"}));
    EXPECT_FALSE(slot(0).isLifted());
}

TEST_F(StripEditorTabViewTest, ANeighbourSlidesAsideAndTheDroppedCopyFliesToItsPlace) {
    // With an animator, slides and the flight take frames, and each advance of the loop moves them
    // on.
    animator = std::make_unique<FrameAnimator>(loop, loop);
    open();
    const int leftX = slot(0).x();
    const int rightX = slot(1).x();
    const double step = rightX + slot(1).width() / 2.0 + 10 - (leftX + slot(0).width() / 2.0);
    dragSlot(0, 4, 0);
    loop.runPending();
    ASSERT_TRUE(view->liftLayer()->drawn());
    // The drawn copy starts at rest, 1.0, and grows to the copy's 1.05 as time passes.
    EXPECT_DOUBLE_EQ(view->liftLayer()->drawn()->scale, 1.0) << "the lift grows it from rest";
    loop.advance(1);
    EXPECT_DOUBLE_EQ(view->liftLayer()->drawn()->scale, 1.05);

    // Past the neighbour: it slides over to the lifted one's place, frame by frame.
    dragSlot(0, step, 0);
    loop.runPending();
    // The slide starts on the next frame, not when the drag moves.
    EXPECT_EQ(slot(1).x(), rightX) << "not moved before the first frame";
    // Halfway through, the neighbour is between its old place and the lifted one's.
    loop.advance(0.05);
    EXPECT_LT(slot(1).x(), rightX);
    EXPECT_GT(slot(1).x(), leftX);
    loop.advance(0.05);
    const auto dragged = view->liftLayer()->drawn();
    ASSERT_TRUE(dragged);
    // While the neighbour slides, the drawn copy keeps to the pointer's frame.
    EXPECT_EQ(dragged->frame, view->liftLayer()->copy()->frame) << "the copy stays on the pointer";
    loop.advance(1);
    EXPECT_EQ(slot(1).x(), leftX);

    // Released: the copy flies from the pointer to its landing place, then the move is made.
    view->stage()->slotDragEnded(&slot(0));
    loop.runPending();
    const QRectF landing = view->liftLayer()->copy()->frame;
    EXPECT_EQ(view->liftLayer()->drawn()->frame, dragged->frame);
    loop.advance(0.05);
    const double flying = view->liftLayer()->drawn()->frame.x();
    // After 0.05 seconds the drawn frame is neither where it was released nor where it lands.
    EXPECT_NE(flying, dragged->frame.x());
    EXPECT_NE(flying, landing.x());
    EXPECT_EQ(titles(), (std::vector<std::string>{"Insert Table", "Show Ruler"}))
        << "the move waits for the landing";
    // Two seconds finish the flight; only then is the move made and the drawn copy dropped.
    loop.advance(2);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Show Ruler", "Insert Table"}));
    EXPECT_FALSE(view->liftLayer()->drawn());
    EXPECT_TRUE(animator->isIdle());
}

TEST_F(StripEditorTabViewTest, AMoveByKeysSlidesBothSlotsToTheirNewPlaces) {
    animator = std::make_unique<FrameAnimator>(loop, loop);
    open();
    const UUID first = idAt(0);
    const int leftX = slot(0).x();
    // Alt+Right moves the first command one place right.
    key(slot(0), Qt::Key_Right, Qt::AltModifier);
    loop.runPending();
    ASSERT_EQ(idAt(1), first);
    // The moved slot starts at its old x and slides to its new frame over a second.
    EXPECT_EQ(row().slotFor(first)->x(), leftX) << "it starts where it was";
    loop.advance(1);
    EXPECT_EQ(row().slotFor(first)->x(), static_cast<int>(row().frames()[1].x));
    EXPECT_EQ(row().slotFor(idAt(0))->x(), leftX);
}

TEST_F(StripEditorTabViewTest, ACommandComesInFadingAndARemovedOneSwellsAway) {
    animator = std::make_unique<FrameAnimator>(loop, loop);
    open();
    std::unique_ptr<QMimeData> data(
        EditorDragData::mimeData(EditorDragPayload::newChip(EditorChipKind::link)));
    // An x of 5000 lies past every slot, so the new chip goes at the end, index 2.
    ASSERT_TRUE(row().performDrop(data.get(), 5000));
    loop.runPending();
    ASSERT_EQ(titles().size(), 3U);
    // The new slot starts transparent and fades in; the others stay fully shown.
    EXPECT_EQ(slot(2).appearOpacity(), 0) << "it fades in";
    EXPECT_EQ(slot(0).appearOpacity(), 1);
    loop.advance(1);
    EXPECT_EQ(slot(2).appearOpacity(), 1);

    key(slot(0), Qt::Key_Backspace);
    loop.runPending();
    ASSERT_EQ(titles().size(), 2U);
    // The removed slot leaves a picture behind that lasts until its animation ends.
    EXPECT_EQ(row().leavingCount(), 1U) << "its picture swells and fades where it stood";
    loop.advance(1);
    EXPECT_EQ(row().leavingCount(), 0U);
    EXPECT_TRUE(animator->isIdle());
}

TEST_F(StripEditorTabViewTest, PullingASlotOffTheStripRemovesItWithHysteresis) {
    open();
    const QRectF strip = view->stage()->stripRect();
    EditorSlot& first = slot(0);
    // Distance from the slot's centre down to the strip's bottom edge, so the offsets below are
    // measured from that edge.
    const double belowCentre = strip.bottom() - first.mapTo(view.get(), first.rect().center()).y();
    dragSlot(0, 0, 4);
    dragSlot(0, 0, belowCentre + 20);
    // 20 points below the edge still counts as on the strip.
    EXPECT_FALSE(view->stage()->showsRemoveHint()) << "20 points below is still inside";
    dragSlot(0, 0, belowCentre + 25);
    // At 25 points it is off the strip: the hint shows and the copy gets its removal band.
    EXPECT_TRUE(view->stage()->showsRemoveHint());
    EXPECT_TRUE(view->liftLayer()->copy()->band);
    EXPECT_EQ(view->stage()->notes().back(),
              "Drag back onto the strip to keep it; Esc cancels; Ctrl+Z undoes a removal.");
    // Coming back to 17 is not enough: it must be under 16 to count as inside again.
    dragSlot(0, 0, belowCentre + 17);
    EXPECT_TRUE(view->stage()->showsRemoveHint()) << "back under 16 before it counts as inside";
    dragSlot(0, 0, belowCentre + 30);
    // Released off the strip, the command is removed and the usual toast shows.
    release(0);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Show Ruler"}));
    EXPECT_EQ(view->toast()->text(), "Removed “Insert Table” from the strip");
}

TEST_F(StripEditorTabViewTest, EscapeSettlesADraggedSlotBackAndIgnoresTheRestOfTheDrag) {
    open();
    // One slot's width plus spacing, enough to pass the neighbour if the drag still counted.
    const double step = slot(1).x() - slot(0).x();
    dragSlot(0, 4, 0);
    // The key monitor reports Escape as handled while a slot is being dragged.
    EXPECT_TRUE(keys.press(LocalKeyMonitor::KeyDown{escapeKey, 0, std::nullopt, 0}));
    // Moves after Escape are ignored, so neither this move nor the release changes the order.
    dragSlot(0, step, 0);
    release(0);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Insert Table", "Show Ruler"}));
    // The reorder has no dragged id any more, and the slot is back as itself.
    EXPECT_FALSE(controller().reorder.id.get());
    EXPECT_FALSE(slot(0).isHidden());
    EXPECT_FALSE(slot(0).isLifted());
}

TEST_F(StripEditorTabViewTest, APayloadDraggedOverTheStripOpensAGapAndDropsAtItsPlace) {
    open();
    const auto frames = row().frames();
    // Over the first slot's right half: the gap opens after it.
    row().updateDropIndex(frames[0].maxX() - 2);
    ASSERT_EQ(controller().dropIndex.get(), 1);
    ASSERT_TRUE(controller().reorder.incoming.get());
    // An incoming drag opens an 86-point gap and shows an 80-point placeholder.
    EXPECT_DOUBLE_EQ(controller().reorder.incoming.get()->gap(), 86);
    const auto placeholder = row().placeholder();
    ASSERT_TRUE(placeholder);
    EXPECT_DOUBLE_EQ(placeholder->width(), 80);
    // The row's width hint grows by the gap: the last frame's right edge plus 2 plus 86, rounded
    // up.
    EXPECT_EQ(row().sizeHint().width(), static_cast<int>(std::ceil(frames[1].maxX() + 2 + 86)));
    // Leaving clears it all.
    row().dropExited();
    EXPECT_FALSE(controller().dropIndex.get());
    EXPECT_FALSE(row().placeholder());

    row().updateDropIndex(frames[0].maxX() - 2);
    std::unique_ptr<QMimeData> data(
        EditorDragData::mimeData(EditorDragPayload::newChip(EditorChipKind::link)));
    // The dropped chip goes in at index 1 and is selected; the drop index clears.
    EXPECT_TRUE(row().performDrop(data.get(), frames[0].maxX() - 2));
    ASSERT_EQ(titles().size(), 3U);
    EXPECT_EQ(controller().selection.get(), idAt(1));
    EXPECT_FALSE(controller().dropIndex.get());
    // Data that does not read inserts nothing and closes the gap.
    row().updateDropIndex(0);
    QMimeData junk;
    // The right content type with content that does not parse.
    junk.setData(QString::fromLatin1(EditorDragPayload::contentType), "not json");
    // The drop fails, inserts nothing and still closes the gap.
    EXPECT_FALSE(row().performDrop(&junk, 0));
    EXPECT_EQ(titles().size(), 3U);
    EXPECT_FALSE(controller().reorder.incoming.get());
}

TEST_F(StripEditorTabViewTest, ADropWithoutAPlaceLandsAtTheEnd) {
    open();
    // A payload for a command already on the strip, so a drop moves it.
    std::unique_ptr<QMimeData> data(EditorDragData::mimeData(EditorDragPayload::existing(idAt(0))));
    // Far to the right: after the last command, which for a command on the strip is a move.
    EXPECT_TRUE(row().performDrop(data.get(), 5000));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Show Ruler", "Insert Table"}));
}

TEST_F(StripEditorTabViewTest, PicturesOfThePageLightAndDark) {
    for (const bool dark : {false, true}) {
        // Each pass rebuilds the page with its own look.
        open(MenuTarget{7, "Editor", appID}, dark);
        // A selected slot is chosen so the pictures show the selection.
        slot(1).choose();
        QApplication::processEvents();  // the layouts settle as they do on screen
        EXPECT_TRUE(testing::keepPictureOnDesktop(
            *view, dark, 0, dark ? "strip-editor-page-dark" : "strip-editor-page"));
    }
}

}  // namespace
}  // namespace vz::test
