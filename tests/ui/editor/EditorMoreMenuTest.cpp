/*
 * Checks that the More menu rebuilds its items from the supplied function each time it is about to
 * show, and passes a triggered item's action to the supplied callback. In the everywhere scope the
 * export and reset items are disabled. After the scope changes to a single app, the items are read
 * again and carry that app's name.
 */
#include "ui/editor/EditorMoreMenu.hpp"

#include <gtest/gtest.h>

#include "support/QtTestApp.hpp"

namespace vz::test {
namespace {

TEST(EditorMoreMenu, FollowsTheScopeOnEveryOpeningAndRunsTheChosenItem) {
    testing::qtApp();
    EditorScope scope = EditorScope::everywhere();
    std::vector<StripEditorMoreMenu::Action> ran;
    EditorMoreMenu menu([&] { return StripEditorMoreMenu::items(scope, false); },
                        [&](StripEditorMoreMenu::Action action) { ran.push_back(action); });
    auto actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "Import Strip…");
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_EQ(actions[1]->toolTip(), "Choose an app to export its strip.");
    EXPECT_FALSE(actions[3]->isEnabled());

    // The menu sees the scope only through the lambda, which captures it by reference, so this new
    // value appears only after the next aboutToShow.
    scope = EditorScope::app("com.apple.mail", "Mail");
    Q_EMIT menu.aboutToShow();
    actions = menu.actions();
    EXPECT_EQ(actions[1]->text(), "Export Mail's Strip…");
    EXPECT_TRUE(actions[1]->isEnabled());
    EXPECT_EQ(actions[3]->text(), "Reset Mail to Default…");
    actions[1]->trigger();
    actions[0]->trigger();
    EXPECT_EQ(ran,
              (std::vector<StripEditorMoreMenu::Action>{StripEditorMoreMenu::Action::exportStrip,
                                                        StripEditorMoreMenu::Action::importStrip}));
}

}  // namespace
}  // namespace vz::test
