/*
 * Tests the panel listing all of an app's menu commands. One part is the pure placement rule that
 * puts the panel beside a window and keeps it on screen. The other is the panel as
 * StripEditorController opens it through the factory. The fixture wires the factory to a settable
 * key window frame and owns the controller. Closed panels are released on a later turn of the test
 * loop and their windows on a later turn of Qt's, so flushDeletes runs both before a window is
 * checked for deletion.
 */
#include "app/MenuPickPanel.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "support/QtTestApp.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"
#include "ui/editor/MenuPickView.hpp"

namespace vz::test {
namespace {

TEST(MenuPickPanelPlacement, BesideTheWindowThenInsideTheScreen) {
    const QRect screen(0, 0, 1440, 900);
    const QSize panel(360, 520);
    struct Case {
        const char* what;
        QRect key;
        QPoint expected;
    };
    // Worked placements. A key window at x 100 and width 600 ends at 700, so the panel goes at
    // 700+8=708. At x 900 and width 500 the right side would need 1408+360, past 1440, so the
    // panel goes left at 900-8-360=532. A key window at y 500 plus the panel's 520 passes 900, so
    // y becomes 900-520=380.
    const std::vector<Case> cases = {
        {"room on the right: 8 to the right, tops level", {100, 80, 600, 500}, {708, 80}},
        {"close to the right edge: on the left", {900, 80, 500, 500}, {532, 80}},
        {"no room on either side: pushed inside", {200, 80, 1100, 500}, {0, 80}},
        {"too low for the panel: lifted inside", {100, 500, 600, 300}, {708, 380}},
        {"on a second screen to the right", {1500, 100, 400, 400}, {1908, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Key windows starting at x 1440 or beyond are placed against a second screen area that
        // begins at 1440.
        const QRect area = c.key.x() >= 1440 ? QRect(1440, 0, 1920, 1080) : screen;
        EXPECT_EQ(MenuPickPanel::placement(c.key, area, panel), c.expected);
    }
    // Centring: (1440-360)/2 = 540 and (900-520)/2 = 190.
    EXPECT_EQ(MenuPickPanel::placement(std::nullopt, screen, panel), QPoint(540, 190))
        << "no window to open beside: centred";
}

struct MenuPickPanelTest : StripEditorFixture {
    // The frame the factory reports for the key window; empty unless a test sets it.
    std::optional<QRect> settingsFrame;
    std::unique_ptr<StripEditorController> owned;

    MenuPickPanelTest() { testing::qtApp(); }

    StripEditorController& makeWithPanel() {
        StripEditorController::Dependencies deps{
            .model = source, .loop = loop, .keys = keys, .workspace = workspace};
        deps.makePickPanel =
            MenuPickPanel::factory({.loop = loop, .workspace = workspace, .keyWindowFrame = [this] {
                                        return settingsFrame;
                                    }});
        owned = std::make_unique<StripEditorController>(std::move(deps), appScope);
        return *owned;
    }
    static MenuPickPanel* panelOf(StripEditorController& c) {
        return dynamic_cast<MenuPickPanel*>(c.pickPanel());
    }
    // The controller lets a closed panel go on a later turn of its loop; the panel's window goes
    // on a later turn of Qt's.
    void flushDeletes() {
        loop.runPending();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MenuPickPanelTest, OpensBesideTheSettingsWindowTitledForTheApp) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // A small frame near the primary screen's available area, so the expected position is computed
    // against that same area.
    settingsFrame = QRect(available.x() + 20, available.y() + 10, 300, 400);
    auto& editor = makeWithPanel();
    editor.openMenuPick("Editor");
    MenuPickPanel* panel = panelOf(editor);
    ASSERT_NE(panel, nullptr);
    QWidget* window = panel->panel();
    EXPECT_EQ(window->windowTitle(), "All of Editor’s Commands");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->minimumSize(), QSize(300, 320));
    EXPECT_EQ(window->size(), QSize(360, 520));
    EXPECT_EQ(window->pos(), MenuPickPanel::placement(settingsFrame, available, QSize(360, 520)));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Opening starts one read of the app's menus. answerRead(0, ...) answers that first read with
    // a single entry.
    ASSERT_EQ(source.reads.size(), 1u) << "a fresh read";
    source.answerRead(0, MenuPickLoad::loaded({pickEntry({"Format", "Bold"})}));
    EXPECT_EQ(panel->view()->displayed().size(), 1u);

    // Asked for again while open: the same panel, filter kept, no new read.
    panel->view()->setQuery("bo");
    editor.openMenuPick("Editor");
    EXPECT_EQ(panelOf(editor), panel);
    EXPECT_EQ(panel->view()->query(), "bo");
    // The read count staying at 1 shows the open panel was reused rather than reloaded.
    EXPECT_EQ(source.reads.size(), 1u);
    editor.closeMenuPick();
    flushDeletes();
}

TEST_F(MenuPickPanelTest, TheUsersCloseTellsTheControllerAndTheControllersCloseDoesNot) {
    auto& editor = makeWithPanel();
    editor.openMenuPick("Editor");
    source.answerRead(0, MenuPickLoad::loaded({pickEntry({"Format", "Bold"})}));
    ASSERT_TRUE(editor.addPicked({"Format", "Bold"}));

    // The close button.
    QPointer<QWidget> window = panelOf(editor)->panel();
    // Closing the window as the user would makes the controller drop the panel. Its menu list goes
    // back to loading and its status to none.
    window->close();
    EXPECT_EQ(editor.pickPanel(), nullptr);
    EXPECT_EQ(editor.menuPick.get(), MenuPickLoad::loading());
    EXPECT_EQ(editor.pickStatus.get(), std::nullopt);
    flushDeletes();
    // The QPointer turns null once the window object is deleted, so the window was released, not
    // just hidden.
    EXPECT_TRUE(window.isNull());

    // Opened again: an empty filter and a fresh read; the controller closes it on a new scope.
    editor.openMenuPick("Editor");
    MenuPickPanel* again = panelOf(editor);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->view()->query(), "");
    EXPECT_EQ(source.reads.size(), 2u);
    window = again->panel();
    // Loading another scope closes the panel from the controller's side.
    editor.load(safariScope);
    EXPECT_EQ(editor.pickPanel(), nullptr);
    flushDeletes();
    EXPECT_TRUE(window.isNull());

    // Going with the controller closes it too.
    editor.load(appScope);
    editor.openMenuPick("Editor");
    window = panelOf(editor)->panel();
    // Destroying the controller while the panel is open also releases the panel's window.
    owned.reset();
    flushDeletes();
    EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace vz::test
