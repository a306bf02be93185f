#include "app/MainMenu.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "support/QtTestApp.hpp"

namespace vz {
namespace {

TEST(MainMenu, QuitThenEditCommandsWithTheirKeys) {
    const MainMenu menu = makeMainMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].title, "");
    ASSERT_EQ(menu[0].entries.size(), 1u);
    EXPECT_EQ(menu[0].entries[0].title, "Quit Vuviduzo");
    EXPECT_EQ(menu[1].title, "Edit");
    std::vector<std::string> titles;
    for (const auto& e : menu[1].entries) {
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
    ASSERT_EQ(actions.actions().size(), 7u);
    EXPECT_EQ(actions.action("terminate:")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(actions.action("redo:")->shortcut(), QKeySequence("Ctrl+Shift+Z"));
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
    EXPECT_EQ(window.actions().size(), 7);
    QMenu menu;
    menu.addAction("Show Strip");
    menu.popup(QPoint(0, 0));
    EXPECT_EQ(menu.actions().size(), 1) << "the menu's own item only";
    menu.close();
}

}  // namespace
}  // namespace vz
