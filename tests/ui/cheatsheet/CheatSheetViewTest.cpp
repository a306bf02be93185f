/*
 * Drives CheatSheetView through a CheatSheetState that is fed a word processor's menu snapshot. It
 * then reads layout, text, visibility, accessibility and focus back from the view's parts. The
 * state is the only input: begin loads a snapshot, setQuery filters, and setSelection and move
 * change the selection; the view must follow each change at once. Pointer and hover input goes as
 * synthetic events straight to child widgets. The fixture's callbacks record which entries ran and
 * answer pin and add requests with fixed outcomes.
 */
#include "ui/cheatsheet/CheatSheetView.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cstdlib>

#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "ui/base/QtText.hpp"
#include "ui/cheatsheet/CheatSheetCopy.hpp"
#include "ui/cheatsheet/CheatSheetList.hpp"
#include "ui/cheatsheet/CheatSheetRow.hpp"
#include "ui/cheatsheet/CheatSheetRowButton.hpp"
#include "ui/design/PanelEmptyState.hpp"
#include "ui/design/PanelFooter.hpp"
#include "ui/design/PanelHeading.hpp"

namespace vz {
namespace {

// Builds a menu item that has a shortcut. The title is the last path part and the menu the first,
// so a three-part path puts the item in a submenu.
MenuItemInfo shortcutItem(std::vector<std::string> path, std::string key, int modifiers = 0,
                          int menuIndex = 3) {
    MenuItemInfo::Fields fields;
    fields.title = path.back();
    fields.menu = path.front();
    fields.path = std::move(path);
    fields.cmdChar = std::move(key);
    fields.hasShortcut = true;
    fields.modifiers = modifiers;
    fields.menuIndex = menuIndex;
    return MenuItemInfo(fields);
}

// A word processor's menus: enough shortcuts for three columns.
SearchSnapshot pages(std::string name = "Pages") {
    // Twenty-five items over five menus. The layout test relies on this count and on these menus
    // filling three columns.
    SearchSnapshot s;
    s.pid = 42;
    s.appName = std::move(name);
    s.bundleID = "com.example.pages";
    s.items = {
        shortcutItem({"File", "New"}, "n", 0, 2),
        shortcutItem({"File", "Open…"}, "o", 0, 2),
        shortcutItem({"File", "Save"}, "s", 0, 2),
        shortcutItem({"File", "Duplicate"}, "s", 1, 2),
        shortcutItem({"File", "Export To", "PDF…"}, "e", 3, 2),
        shortcutItem({"File", "Print…"}, "p", 0, 2),
        shortcutItem({"Edit", "Undo"}, "z", 0, 3),
        shortcutItem({"Edit", "Redo"}, "z", 1, 3),
        shortcutItem({"Edit", "Cut"}, "x", 0, 3),
        shortcutItem({"Edit", "Copy"}, "c", 0, 3),
        shortcutItem({"Edit", "Paste"}, "v", 0, 3),
        shortcutItem({"Edit", "Paste and Match Style"}, "v", 3, 3),
        shortcutItem({"Edit", "Select All"}, "a", 0, 3),
        shortcutItem({"Edit", "Find", "Find…"}, "f", 0, 3),
        shortcutItem({"Edit", "Find", "Find Next"}, "g", 0, 3),
        shortcutItem({"Insert", "Page Break"}, "\r", 8, 4),
        shortcutItem({"Insert", "Comment"}, "k", 1, 4),
        shortcutItem({"Format", "Bold"}, "b", 0, 5),
        shortcutItem({"Format", "Italic"}, "i", 0, 5),
        shortcutItem({"Format", "Underline"}, "u", 0, 5),
        shortcutItem({"Format", "Font", "Bigger"}, "+", 0, 5),
        shortcutItem({"Format", "Font", "Smaller"}, "-", 0, 5),
        shortcutItem({"View", "Show Ruler"}, "r", 0, 6),
        shortcutItem({"View", "Zoom In"}, ">", 0, 6),
        shortcutItem({"View", "Enter Full Screen"}, "f", 4, 6),
    };
    return s;
}

std::vector<std::string> titles(const std::vector<CheatSheetRow*>& rows) {
    std::vector<std::string> out;
    for (const auto* row : rows) {
        out.push_back(row->entry().title());
    }
    return out;
}

// Keeps a picture of the view, in its current light or dark appearance, through the desktop
// picture helper. The test fails if the helper reports it could not.
void keepPicture(CheatSheetView& view, const char* name) {
    EXPECT_TRUE(testing::keepPictureOnDesktop(view, view.appearance().dark, 24, name));
}

class CheatSheetViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::qtApp();
        // run records titles, so tests can check what ran and in what order. pin always succeeds,
        // while adding to the strip always answers full(24), which the add-button test expects to
        // show as an error.
        state.run = [this](const CheatSheetEntry& entry) { ran.push_back(entry.title()); };
        state.pin = [](const CheatSheetEntry&) {
            return CheatSheet::AddOutcome::pinned({PinOutcome::pinned});
        };
        state.addToStrip = [](const CheatSheetEntry&) { return CheatSheet::AddOutcome::full(24); };
    }

    // Sends a press and then a release at the same point straight to the widget, so no window has
    // to be under the real pointer.
    void click(QWidget* widget, QPoint at = QPoint(4, 4)) {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), widget->mapToGlobal(QPointF(at)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &up);
    }
    // Enter and leave events are sent directly, so hover tests can order them freely, as with a
    // late leave after the next row's enter.
    void enter(QWidget* widget) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(widget, &event);
    }
    void leave(QWidget* widget) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &event);
    }
    // The tests compare the global position with where the pointer was at open; the local point is
    // always (1, 1).
    void moveTo(QWidget* widget, QPointF global) {
        QMouseEvent event(QEvent::MouseMove, QPointF(1, 1), global, Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    CheatSheetState state;
    std::vector<std::string> ran;
};

TEST_F(CheatSheetViewTest, ShowsTheShortcutsByMenuInUpToThreeColumns) {
    // Up to two columns share the 616 width. A third column adds one 288-point column: 616 + 288 =
    // 904.
    EXPECT_EQ(CheatSheetView::width(0), 616);
    EXPECT_EQ(CheatSheetView::width(1), 616);
    EXPECT_EQ(CheatSheetView::width(2), 616);
    EXPECT_EQ(CheatSheetView::width(3), 904);

    CheatSheetView view(state, true);
    EXPECT_EQ(view.sizeHint().width(), 616) << "no columns";
    // Before begin there are no entries, so the list is hidden and the size hint is the narrow
    // width.
    EXPECT_FALSE(view.list()->isVisibleTo(&view));
    state.begin(pages());
    ASSERT_EQ(state.columns()->size(), 3u);
    EXPECT_EQ(view.size(), view.sizeHint());
    EXPECT_EQ(view.width(), 904);
    EXPECT_TRUE(view.showsSubtitle());
    EXPECT_EQ(view.accessibleName(), "Pages keyboard shortcuts");
    EXPECT_EQ(view.field()->accessibleName(), "Filter Pages\u2019 shortcuts");
    EXPECT_EQ(view.field()->accessibleDescription(), QString::fromUtf8(CheatSheetCopy::fieldHint));

    const auto rows = view.list()->rows();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(titles(rows).front(), "New");
    // Columns sit side by side, each section under its heading, rows at least 34 points tall.
    const auto headings = view.list()->headings();
    ASSERT_EQ(headings.size(), 5u);
    EXPECT_EQ(headings[0]->accessibleName(), "File");
    // Rows start 20 points in and are 288 wide, so the third column begins at 20 + 2 × 288 = 596,
    // where the last entry sits.
    EXPECT_EQ(rows[0]->x(), 20);
    EXPECT_EQ(rows[0]->width(), 288);
    EXPECT_GE(rows[0]->height(), 34);
    EXPECT_EQ(view.list()->row(state.entries().back().id())->x(), 20 + 2 * 288);
    // QRect::bottom is the last pixel row inside the heading, so +1 is just below it, and the row
    // sits 2 points further down.
    EXPECT_EQ(rows[0]->y(), headings[0]->geometry().bottom() + 1 + 2);

    // A selected row, another under the pointer, both with their buttons.
    state.setSelection(
        "Edit\x1F"
        "Copy");
    // Row ids are the menu path parts joined by the 0x1F separator; here that is the File menu's
    // Duplicate.
    enter(
        view.list()->row("File\x1F"
                         "Duplicate"));
    keepPicture(view, "cheat-sheet");
    // The selected row shows its add button without being hovered.
    EXPECT_TRUE(view.list()
                    ->row("Edit\x1F"
                          "Copy")
                    ->addButton()
                    ->isVisibleTo(&view));
    EXPECT_TRUE(view.list()
                    ->row("File\x1F"
                          "Duplicate")
                    ->pinButton()
                    ->isVisibleTo(&view));
    EXPECT_FALSE(view.list()
                     ->row("File\x1F"
                           "New")
                     ->pinButton()
                     ->isVisibleTo(&view));

    // Fewer rows, fewer columns: the sheet keeps the width of two.
    bool told = false;
    QObject::connect(&view, &CheatSheetView::preferredSizeChanged, [&] { told = true; });
    // Only Paste and Paste and Match Style match, in one Edit section and one column, so the width
    // falls back to 616.
    state.setQuery("paste");
    DesignTokens::Glass::Environment dark;
    dark.dark = true;
    view.setAppearance(dark);
    keepPicture(view, "cheat-sheet-dark");
    EXPECT_EQ(state.columns()->size(), 1u);
    EXPECT_TRUE(told);
    EXPECT_EQ(view.width(), 616);
    EXPECT_EQ(titles(view.list()->rows()),
              (std::vector<std::string>{"Paste", "Paste and Match Style"}));
}

TEST_F(CheatSheetViewTest, ALongAppNameKeepsItsLineAndHidesTheSubtitle) {
    CheatSheetView view(state, true);
    state.begin(pages("Pages"));
    EXPECT_TRUE(view.showsSubtitle());
    // Beginning again with a longer name replaces the first snapshot. The name keeps its line, and
    // the subtitle gives way.
    state.begin(pages("A Word Processor With A Long Name"));
    EXPECT_FALSE(view.showsSubtitle());
    EXPECT_EQ(view.shownAppName(), "A Word Processor With A Long Name");
    // Narrower, with fewer columns: a name that does not fit even alone is shortened.
    state.setQuery("bold");
    // With one column the sheet is 616 wide, too narrow for the whole name, so the name is cut and
    // ends in the ellipsis.
    EXPECT_EQ(view.width(), 616);
    EXPECT_TRUE(view.shownAppName().startsWith("A Word"));
    EXPECT_TRUE(view.shownAppName().endsWith(QChar(0x2026)));
    EXPECT_FALSE(view.showsSubtitle());
    state.begin(pages("Keynote"));
    state.setQuery("bold");
    EXPECT_EQ(view.shownAppName(), "Keynote");
    // After end there is no app, and the accessible name falls back to a generic one.
    state.end();
    EXPECT_EQ(view.accessibleName(), "This App keyboard shortcuts");
}

TEST_F(CheatSheetViewTest, ClickingARowRunsItAndItsButtonsAddOrPinWithoutRunning) {
    CheatSheetView view(state);
    state.begin(pages());
    CheatSheetRow* print = view.list()->row(
        "File\x1F"
        "Print…");
    ASSERT_NE(print, nullptr);

    // Hovering shows the buttons and the faint background; the next row's hover wins over the
    // old row's late exit.
    CheatSheetRow* undo = view.list()->row(
        "Edit\x1F"
        "Undo");
    enter(print);
    EXPECT_TRUE(print->pinButton()->isVisibleTo(&view));
    // The enter on undo arrives before print's leave. The hovered id must stay on undo, and the
    // late leave only clears print.
    enter(undo);
    leave(print);
    EXPECT_EQ(view.hovered(), undo->id());
    EXPECT_FALSE(print->pinButton()->isVisibleTo(&view));
    EXPECT_EQ(undo->addButton()->toolTip(), "Add to Pages\u2019 strip");
    EXPECT_EQ(undo->pinButton()->toolTip(), "Pin for every app");

    // The pin button pins and reports; the row stays as it was and nothing runs.
    state.setSelection(print->id());
    // The pin callback answers pinned, so the footer swaps its hints for the single message line.
    click(print->pinButton());
    EXPECT_EQ(state.message().get(), "Pinned \u201CPrint…\u201D for every app.");
    EXPECT_FALSE(view.footer()->showsHints());
    EXPECT_EQ(view.footer()->messageLines(),
              QStringList{"Pinned \u201CPrint…\u201D for every app."});
    EXPECT_EQ(state.selection().get(), print->id());
    EXPECT_TRUE(ran.empty());
    // The add callback answers full, which the state shows as an error. The selection still
    // belongs to print.
    click(undo->addButton());
    EXPECT_TRUE(state.messageIsError().get());
    keepPicture(view, "cheat-sheet-message");
    EXPECT_EQ(state.selection().get(), print->id());
    EXPECT_TRUE(ran.empty());

    // A click on the row selects and runs it.
    click(undo, QPoint(40, 10));
    // A plain click on the row both moves the selection and calls run once.
    EXPECT_EQ(state.selection().get(), undo->id());
    EXPECT_EQ(ran, std::vector<std::string>{"Undo"});
}

TEST_F(CheatSheetViewTest, TheEmptyStatesSayWhy) {
    CheatSheetView view(state);
    SearchSnapshot bare = pages();
    // With its only item keyed \x01, the sheet has no entries and shows the state for a menu
    // without listable shortcuts.
    bare.items = {shortcutItem({"File", "Close"}, "\x01")};
    state.begin(bare);
    EXPECT_TRUE(view.emptyState()->isVisibleTo(&view));
    EXPECT_EQ(view.emptyState()->texts(),
              (QStringList{"No shortcuts to show",
                           "This app\u2019s menus have no keyboard shortcuts Vuviduzo can list."}));
    // A snapshot with entries hides the empty state again. A query that matches nothing brings the
    // second state, whose accessible name joins both texts as sentences.
    state.begin(pages());
    EXPECT_FALSE(view.emptyState()->isVisibleTo(&view));
    state.setQuery("qwzx");
    EXPECT_TRUE(view.emptyState()->isVisibleTo(&view));
    EXPECT_EQ(view.emptyState()->texts(),
              (QStringList{"No matching shortcuts", "Try a shorter word, or a menu\u2019s name."}));
    EXPECT_EQ(view.emptyState()->accessibleName(),
              "No matching shortcuts. Try a shorter word, or a menu\u2019s name.");
    EXPECT_GE(view.emptyState()->height(), 160);
    keepPicture(view, "cheat-sheet-empty");
}

TEST_F(CheatSheetViewTest, RowsReadAsOneButtonWithTheShortcutInWords) {
    CheatSheetView view(state);
    state.begin(pages());
    CheatSheetRow* pdf = view.list()->row(
        "File\x1F"
        "Export To\x1FPDF…");
    CheatSheetRow* copy = view.list()->row(
        "Edit\x1F"
        "Copy");
    ASSERT_TRUE(pdf && copy);
    QAccessibleInterface* pdfRow = QAccessible::queryAccessibleInterface(pdf);
    QAccessibleInterface* copyRow = QAccessible::queryAccessibleInterface(copy);
    ASSERT_TRUE(pdfRow && copyRow);
    EXPECT_EQ(pdfRow->role(), QAccessible::Button);
    // A submenu item's name is its title followed by the submenu it sits in. The shortcut goes in
    // the value, not in the name.
    EXPECT_EQ(pdfRow->text(QAccessible::Name), "PDF…, Export To");
    EXPECT_EQ(pdfRow->text(QAccessible::Value), "Ctrl+Alt+Shift+E");
    EXPECT_EQ(copyRow->text(QAccessible::Name), "Copy");
    // The row's buttons are not exposed as accessible children; their work is offered as actions
    // on the row instead.
    EXPECT_EQ(copyRow->childCount(), 0);
    state.setSelection(copy->id());
    EXPECT_TRUE(copyRow->state().selected);
    EXPECT_FALSE(pdfRow->state().selected);

    QAccessibleActionInterface* actions = copyRow->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(), "Run",
                                                   "Add to Strip", "Pin"}));
    // The Pin action goes through the same pin callback as the button and gives the same message.
    actions->doAction("Pin");
    EXPECT_EQ(state.message().get(), "Pinned \u201CCopy\u201D for every app.");
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ran, std::vector<std::string>{"Copy"});

    QAccessibleInterface* heading =
        QAccessible::queryAccessibleInterface(view.list()->headings()[0]);
    EXPECT_EQ(heading->role(), QAccessible::Heading);

    // The app's name is a heading inside the sheet's container, where the name is painted.
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(&view);
    // The sheet paints the app name itself, so the name's accessible element must be a child of
    // the sheet's interface and have non-empty geometry.
    QAccessibleInterface* name = QAccessible::queryAccessibleInterface(view.appNameElement());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->role(), QAccessible::Heading);
    EXPECT_EQ(name->text(QAccessible::Name), QString::fromUtf8(state.appName().c_str()));
    EXPECT_EQ(name->parent()->object(), sheet->object());
    EXPECT_GE(sheet->indexOfChild(name), 0);
    EXPECT_FALSE(view.appNameElement()->geometry().isEmpty());
}

TEST_F(CheatSheetViewTest, AMovedSelectionScrollsIntoViewOnlyInALongList) {
    CheatSheetView view(state);
    view.show();
    SearchSnapshot many = pages();
    many.items.clear();
    // Forty items keyed a to z and then a to n. i / 26 gives modifiers 0 for the first 26 and 1
    // for the rest, so no two items share a shortcut.
    for (int i = 0; i < 40; ++i) {
        many.items.push_back(shortcutItem({"Script", "Run Script " + std::to_string(i)},
                                          std::string(1, static_cast<char>('a' + i % 26)), i / 26));
    }
    state.begin(many);
    ASSERT_EQ(state.columns()->size(), 1u);
    // The list's height stops at 460 points. Forty rows in one column overflow it, so the list
    // scrolls.
    EXPECT_EQ(view.list()->height(), 460);
    QScrollBar* bar = view.list()->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    for (int i = 0; i < 30; ++i) {
        state.move(CheatSheet::Move::down);
    }
    EXPECT_GT(bar->value(), 0);
    const CheatSheetRow* selected = view.list()->row(*state.selection().get());
    // The selected row's top, measured in the viewport, must lie inside the viewport, and so must
    // its bottom.
    const int top = selected->y() - bar->value();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + selected->height(), view.list()->viewport()->height());

    // A short list is as tall as its content and does not scroll.
    state.begin(pages());
    // Filtering to the Edit menu gives a list shorter than 460, and a scroll bar maximum of 0
    // means there is nothing to scroll.
    state.setQuery("edit");
    EXPECT_LT(view.list()->height(), 460);
    EXPECT_EQ(bar->maximum(), 0);
}

TEST_F(CheatSheetViewTest, ThePointerMovingOverTheSheetPastTheSlopCountsAsUse) {
    CheatSheetView view(state);
    // A 200-point main display at Qt's origin: Qt's y of 100 is 100 at home too.
    view.setScreenSpace(HomeScreenSpace{QPointF(0, 0), 200});
    state.begin(pages());
    // The pointer was at (100, 100) when the sheet opened. Moves 3 points away in x or y stay
    // within the slop and do not count.
    state.pointerAtOpen = Point{100, 100};
    CheatSheetRow* row = view.list()->rows().front();
    moveTo(row, {103, 100});
    moveTo(view.list()->viewport(), {100, 97});
    EXPECT_FALSE(state.interacted().get());
    // At 3.5 points from the opening position the move passes the slop and marks the sheet as
    // used.
    moveTo(view.footer(), {103.5, 100});
    EXPECT_TRUE(state.interacted().get()) << "anywhere on the sheet, even off the rows";
}

TEST_F(CheatSheetViewTest, TabsRequestPutsTheFocusInTheField) {
    CheatSheetView view(state);
    view.show();
    state.begin(pages());
    view.list()->viewport()->setFocus();
    ASSERT_NE(view.focusWidget(), view.field());
    state.focusSearch();
    EXPECT_EQ(view.focusWidget(), view.field());
    // Typing in the field filters.
    view.field()->setText("bold");
    // In Qt, setText does not emit textEdited, so the test emits it by hand to act as typing.
    Q_EMIT view.field()->textEdited("bold");
    EXPECT_EQ(state.query().get(), "bold");
    EXPECT_EQ(state.selectedEntry()->title(), "Bold");
}

}  // namespace
}  // namespace vz
