/*
 * Tests the program's main menu. First it checks the menu as data: an untitled menu with Quit,
 * then Edit with Undo, Redo, a separator and the clipboard commands. Then it checks the QActions
 * MainMenuActions builds from it, with Ctrl shortcuts and application-wide reach, and which
 * widgets carry those actions. Last, it checks how the program-wide Ctrl+Z gives way to a page's
 * own Undo shortcut and to a text field.
 */
#include "app/MainMenu.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "support/QtTestApp.hpp"

namespace vz {
namespace {

TEST(MainMenu, QuitThenEditCommandsWithTheirKeys) {
    const MainMenu menu = makeMainMenu();
    ASSERT_EQ(menu.size(), 2u);
    // The first menu has an empty title and holds only Quit.
    EXPECT_EQ(menu[0].title, "");
    ASSERT_EQ(menu[0].entries.size(), 1u);
    EXPECT_EQ(menu[0].entries[0].title, "Quit Vuviduzo");
    EXPECT_EQ(menu[1].title, "Edit");
    std::vector<std::string> titles;
    for (const auto& e : menu[1].entries) {
        // Separators are written as "-" so the order, separators included, is compared as one
        // list.
        titles.push_back(e.isSeparator() ? "-" : e.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Undo", "Redo", "-", "Cut", "Copy", "Paste",
                                                "Select All"}));
}

TEST(MainMenu, InstalledActionsUseCtrlForCommandAndQuitTerminates) {
    testing::qtApp();
    int terminated = 0;
    MainMenuActions actions(makeMainMenu());
    QObject::connect(&actions, &MainMenuActions::terminateRequested, [&] { ++terminated; });
    // Seven actions: Quit plus the six Edit commands. The separator makes none.
    ASSERT_EQ(actions.actions().size(), 7u);
    EXPECT_EQ(actions.action("terminate:")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(actions.action("redo:")->shortcut(), QKeySequence("Ctrl+Shift+Z"));
    // With ApplicationShortcut, Select All can fire while any window of the program is active, not
    // only the one that holds the action.
    EXPECT_EQ(actions.action("selectAll:")->shortcutContext(), Qt::ApplicationShortcut);
    actions.action("terminate:")->trigger();
    EXPECT_EQ(terminated, 1);
    actions.action("copy:")->trigger();  // nothing focused: nothing happens
}

TEST(MainMenu, WindowsCarryTheActionsButPopUpMenusKeepOnlyTheirItems) {
    testing::qtApp();
    MainMenuActions actions(makeMainMenu());
    QWidget window;
    window.show();
    // Only showing the window is needed for it to carry all seven actions; the test adds none
    // itself.
    EXPECT_EQ(window.actions().size(), 7);
    QMenu menu;
    menu.addAction("Show Strip");
    menu.popup(QPoint(0, 0));
    EXPECT_EQ(menu.actions().size(), 1) << "the menu's own item only";
    menu.close();
}

// A page of a window that takes Control-Z for its own Undo while no text field has focus: the
// program-wide Edit command steps aside instead of making the key fire nothing.
TEST(MainMenu, TheEditKeysYieldToAPageThatTakesThemAndToTextFields) {
    testing::qtApp();
    MainMenuActions actions(makeMainMenu());
    int programUndos = 0;
    QObject::connect(actions.action("undo:"), &QAction::triggered, [&] { ++programUndos; });
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* page = new QWidget(&window);
    auto* slot = new QWidget(page);
    slot->setFocusPolicy(Qt::StrongFocus);
    auto* field = new QLineEdit(page);
    column->addWidget(page);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->addWidget(slot);
    pageColumn->addWidget(field);
    // WidgetWithChildrenShortcut makes the page's Ctrl+Z live while the page or any child has
    // focus. There it competes with the program's undo: action for the same key.
    auto* pageUndo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), page);
    pageUndo->setContext(Qt::WidgetWithChildrenShortcut);
    int pageUndos = 0;
    QObject::connect(pageUndo, &QShortcut::activated, [&] { ++pageUndos; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    slot->setFocus();
    QTest::keyClick(slot, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pageUndos, 1) << "the page's Undo takes the key";
    EXPECT_EQ(programUndos, 0);
    // The program's Undo yields for the press the page took and is enabled again on a later turn
    // of the loop. The events are processed before checking it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(actions.action("undo:")->isEnabled()) << "back for the next key";
    QTest::keyClick(slot, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pageUndos, 2) << "again on the next press";

    // A page with nothing to undo leaves the key to the program-wide command.
    QCoreApplication::processEvents();
    // With the page's shortcut disabled there is no competitor left, so Ctrl+Z reaches the
    // program's Undo.
    pageUndo->setEnabled(false);
    QTest::keyClick(slot, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(programUndos, 1);
    pageUndo->setEnabled(true);

    // A text field undoes its own typing; the page's Undo stays out of it.
    field->setFocus();
    QTest::keyClicks(field, "ab");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // QLineEdit handles Ctrl+Z itself and undoes the typing. The text changes while the page's
    // count stays at 2.
    EXPECT_NE(field->text(), "ab");
    EXPECT_EQ(pageUndos, 2);
}

}  // namespace
}  // namespace vz
