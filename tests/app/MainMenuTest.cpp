#include "app/MainMenu.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>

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
    MainMenuActions actions(makeMainMenu(), [&] { ++terminated; });
    ASSERT_EQ(actions.actions().size(), 7u);
    EXPECT_EQ(actions.action("terminate:")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(actions.action("redo:")->shortcut(), QKeySequence("Ctrl+Shift+Z"));
    EXPECT_EQ(actions.action("selectAll:")->shortcutContext(), Qt::ApplicationShortcut);
    actions.action("terminate:")->trigger();
    EXPECT_EQ(terminated, 1);
    actions.action("copy:")->trigger();  // nothing focused: nothing happens
}

TEST(MainMenu, WindowsGetTheActionsAndMenusDoNot) {
    testing::qtApp();
    MainMenuActions actions(makeMainMenu(), [] {});
    QWidget window;
    window.show();
    EXPECT_TRUE(window.actions().contains(actions.action("terminate:")));
    QMenu menu;
    menu.addAction(QStringLiteral("Pin for TextEdit"));
    menu.popup(QPoint(10, 10));
    EXPECT_EQ(menu.actions().size(), 1) << "a popup lists only its own items";
    menu.close();
}

}  // namespace
}  // namespace vz
