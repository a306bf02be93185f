/*
 * Tests MenuPickAppOpener, which launches the edited app through the fixture's fake workspace and
 * then polls the menu-pick source on the fixture's fake loop. An app path is offered only when the
 * workspace knows the scope's app and the scope is a single app. Opening shows the loading state
 * at once. After the launch completes, the list is read once per second until a read returns at
 * least one command or four reads have been made, and a failed launch still gets all four reads.
 */
#include "core/editor/MenuPickAppOpener.hpp"

#include <gtest/gtest.h>

#include "tests/core/editor/StripEditorFixture.hpp"

namespace vz::test {
namespace {

struct MenuPickAppOpenerTest : StripEditorFixture {
    // Built on the fixture's loop and workspace, so launches and timers run only when the test
    // advances them.
    MenuPickAppOpener opener{loop, workspace};
};

TEST_F(MenuPickAppOpenerTest, OffersToOpenOnlyAnAppTheSystemKnows) {
    auto& editor = make();
    // Nothing is installed yet, so there is no path, and open launches nothing and reads nothing.
    EXPECT_EQ(opener.applicationPath(editor), std::nullopt);
    opener.open(editor);
    EXPECT_TRUE(workspace->openedApplications().empty());
    EXPECT_EQ(source.reads.size(), 0u);

    workspace->install(appID, "/usr/share/applications/editor.desktop");
    EXPECT_EQ(opener.applicationPath(editor), "/usr/share/applications/editor.desktop");
    // The every-app scope has no single app, so even an installed app yields no path.
    editor.load(EditorScope::everywhere());
    EXPECT_EQ(opener.applicationPath(editor), std::nullopt);
}

TEST_F(MenuPickAppOpenerTest, ReadsAgainEverySecondAtMostFourTimesUntilTheListHoldsACommand) {
    workspace->install(appID, "/usr/share/applications/editor.desktop");
    auto& editor = make();
    // The state starts as not running so the switch to loading can be seen.
    editor.menuPick.set(MenuPickLoad::notRunning());
    opener.open(editor);
    EXPECT_EQ(editor.menuPick.get(), MenuPickLoad::loading()) << "reading shows at once";
    EXPECT_EQ(workspace->openedApplications(),
              (std::vector<std::string>{"/usr/share/applications/editor.desktop"}));

    // Runs the launch completion; the one-second read timer starts from this point.
    loop.runPending();  // the launch's completion
    // 0.9 seconds is too early; the first read comes at the full second.
    loop.advance(0.9);
    EXPECT_EQ(source.reads.size(), 0u);
    loop.advance(0.1);
    ASSERT_EQ(source.reads.size(), 1u);
    source.answerRead(0, MenuPickLoad::notRunning());
    loop.advance(1);
    ASSERT_EQ(source.reads.size(), 2u);
    // A loaded but empty list does not end the polling.
    source.answerRead(1, MenuPickLoad::loaded({}));
    loop.advance(1);
    ASSERT_EQ(source.reads.size(), 3u);
    // The first list holding a command ends the polling, so later seconds read nothing.
    source.answerRead(2, MenuPickLoad::loaded({pickEntry({"Format", "Bold"})}));
    loop.advance(5);
    EXPECT_EQ(source.reads.size(), 3u) << "the list holds a command";
    EXPECT_FALSE(opener.isRetrying());
}

TEST_F(MenuPickAppOpenerTest, AFailedLaunchStillReadsFourTimes) {
    workspace->install(appID, "/usr/share/applications/editor.desktop");
    workspace->setOpenApplicationError("no launcher");
    auto& editor = make();
    opener.open(editor);
    loop.runPending();
    // Each pass waits one second, expects exactly one new read and answers it as not running.
    for (std::size_t read = 0; read < 4; ++read) {
        loop.advance(1);
        ASSERT_EQ(source.reads.size(), read + 1);
        source.answerRead(read, MenuPickLoad::notRunning());
    }
    loop.advance(5);
    EXPECT_EQ(source.reads.size(), 4u);
    // After the fourth read the opener stops, and the last answer remains the state.
    EXPECT_EQ(editor.menuPick.get(), MenuPickLoad::notRunning());
}

}  // namespace
}  // namespace vz::test
