// The strip editor's page as a person uses it on a real X display with a window manager
// (Openbox): its window shown on the X server with the program-wide Edit commands installed, and
// every press, drag and key sent through XTest, so that the events reach the page the way the X
// server and Qt route them (the pointer's grab, the keyboard focus, shortcuts that compete). The
// stored strip is checked after each step. Runs inside tools/desktop-session.sh; waits on
// conditions, each with a bound, never on the clock alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <memory>

#include "app/MainMenu.hpp"
#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"
#include "tests/desktop/e2e/XSession.hpp"
#include "tests/support/Eventually.hpp"
#include "ui/editor/EditorSlot.hpp"
#include "ui/editor/EditorSlotRow.hpp"
#include "ui/editor/EditorStage.hpp"
#include "ui/editor/StripEditorTabView.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz::test {
namespace {

// The session: a window manager without key bindings and a connection that plays the user.
class EditorSession : public ::testing::Environment {
  public:
    static inline std::unique_ptr<testing::WindowManager> windowManager;
    static inline std::shared_ptr<X11Display> user;

    void SetUp() override {
        user = X11Display::connect(std::nullopt);
        ASSERT_TRUE(user);
        windowManager = std::make_unique<testing::WindowManager>(user);
        ASSERT_TRUE(windowManager->started()) << "the window manager did not start";
    }

    void TearDown() override {
        windowManager.reset();
        user.reset();
    }
};

struct EditorEndToEnd : StripEditorFixture {
    testing::Person person{EditorSession::user};
    std::unique_ptr<MainMenuActions> programMenu;
    std::unique_ptr<StripEditorTabView> view;

    EditorEndToEnd() {
        source.sets.store(AppSet{appID,
                                 "Editor",
                                 {setItem("Insert", "Insert Table"), setItem("View", "Show Ruler"),
                                  setItem("Format", "Bold")},
                                 true});
    }

    void SetUp() override {
        programMenu = std::make_unique<MainMenuActions>(makeMainMenu());
        StripEditorController::Dependencies deps{
            .model = source,
            .loop = loop,
            .keys = keys,
            .workspace = workspace,
        };
        auto tab = std::make_unique<StripEditorTab>(StripEditorTab::Dependencies{
            .controller = std::move(deps),
            .target = MenuTarget{7, "Editor", appID},
            .runningApplications = [] { return std::vector<RunningApplication>{}; },
            .ownBundleID = std::string("app.vuviduzo.Vuviduzo"),
        });
        view = std::make_unique<StripEditorTabView>(
            std::move(tab), StripEditorTabView::Services{
                                [](QWidget*) { return std::optional<AppChoice>(); }, nullptr});
        SettingsLook::apply(view.get(), SettingsLook{false, false});
        view->move(40, 40);
        view->show();
        // The window manager brings a new window forward by itself, though on a busy machine
        // not every time: once it manages the window, the test asks for it as a task bar does.
        const auto window = static_cast<xcb_window_t>(view->winId());
        ASSERT_TRUE(settled([&] {
            const auto managed = EditorSession::user->clientList(false);
            return std::find(managed.begin(), managed.end(), window) != managed.end();
        })) << "the window manager did not take the shown window";
        person.activate(window);
        ASSERT_TRUE(settled([this] { return view->isActiveWindow(); }))
            << "the window manager gives the shown window the keyboard";
    }

    void TearDown() override {
        view.reset();
        programMenu.reset();
    }

    // Waits for the condition, delivering the X server's events and the page's posted work; the
    // page's own clock moves a twentieth of a second a turn, so that its settling runs.
    template <class Condition>
    bool settled(Condition condition) {
        return testing::eventually(
            [&] {
                loop.advance(0.05);
                loop.runPending();
                return condition();
            },
            10.0, std::chrono::milliseconds(10));
    }

    EditorSlot& slot(std::size_t index) { return *view->stage()->row()->slots().at(index); }
    QPoint centre(std::size_t index) {
        EditorSlot& s = slot(index);
        return s.mapToGlobal(s.rect().center());
    }

    // A press at `from`, the pointer carried to `to` in `steps` moves, each one delivered
    // before the next, and the release there.
    void drag(QPoint from, QPoint to, int steps) {
        person.drag(from, to, steps, [this] { settled([] { return true; }); });
    }
    // A home key with home modifiers, pressed and let go.
    void type(std::uint16_t keyCode, std::uint32_t modifiers = 0) {
        ASSERT_TRUE(person.type(keyCode, modifiers));
    }
    ::testing::AssertionResult stored(const std::vector<std::string>& titles) {
        if (settled([&] { return storedTitles() == titles; })) {
            return ::testing::AssertionSuccess();
        }
        std::string seen;
        for (const auto& title : storedTitles()) {
            seen += " [" + title + "]";
        }
        return ::testing::AssertionFailure()
               << "stored:" << seen << "; gesture phase "
               << static_cast<int>(view->tab().controller().reorder.gesture->phase);
    }
};

TEST_F(EditorEndToEnd, SlotsMoveByDragAndByAltArrowsGoByBackspaceAndComeBackByControlZ) {
    using M = Keys::Modifier;
    ASSERT_TRUE(stored({"Insert Table", "Show Ruler", "Bold"}));

    // The second slot dragged onto the first, slowly, then the same back, quickly.
    drag(centre(1), centre(0) - QPoint(slot(0).width() / 4, 0), 12);
    ASSERT_TRUE(stored({"Show Ruler", "Insert Table", "Bold"}));
    ASSERT_TRUE(settled([this] { return slot(1).isVisible() && !slot(1).isLifted(); }));
    drag(centre(1), centre(0) - QPoint(slot(0).width() / 4, 0), 3);
    ASSERT_TRUE(stored({"Insert Table", "Show Ruler", "Bold"}));

    // A click selects a slot and gives it the keyboard; Alt with the arrows moves it.
    ASSERT_TRUE(settled([this] { return !slot(0).isLifted(); }));
    person.click(centre(0));
    ASSERT_TRUE(settled([this] { return slot(0).hasFocus(); }));
    type(Keys::Code::rightArrow, M::option);
    ASSERT_TRUE(stored({"Show Ruler", "Insert Table", "Bold"}));
    type(Keys::Code::rightArrow, M::option);
    ASSERT_TRUE(stored({"Show Ruler", "Bold", "Insert Table"}));
    type(Keys::Code::leftArrow, M::option);
    ASSERT_TRUE(stored({"Show Ruler", "Insert Table", "Bold"}));

    // Backspace takes the focused command away; Control-Z, which the program-wide Edit menu
    // also names, puts it back.
    ASSERT_TRUE(settled([this] { return slot(1).hasFocus(); }));
    type(Keys::Code::deleteKey);
    ASSERT_TRUE(stored({"Show Ruler", "Bold"}));
    type(Keys::Code::z, M::command);
    ASSERT_TRUE(stored({"Show Ruler", "Insert Table", "Bold"}));
    // Shift-Control-Z does it again.
    type(Keys::Code::z, M::command | M::shift);
    ASSERT_TRUE(stored({"Show Ruler", "Bold"}));
}

}  // namespace
}  // namespace vz::test

int main(int argc, char** argv) {
    // The window goes to the session's X server, whatever the caller's environment says.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return vz::testing::desktopSessionMain<QApplication>(argc, argv, new vz::test::EditorSession,
                                                         true);
}
