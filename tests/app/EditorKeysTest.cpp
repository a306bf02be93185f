// The strip editor's keys as the program has them: the program-wide Edit commands installed, the
// window active, and every key sent through Qt's own delivery (shortcut overrides, the shortcut
// map, the focus), as on a desktop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/MainMenu.hpp"
#include "app/MenuPickPanel.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"
#include "ui/editor/EditorSlot.hpp"
#include "ui/editor/EditorSlotRow.hpp"
#include "ui/editor/EditorStage.hpp"
#include "ui/editor/MenuPickView.hpp"
#include "ui/editor/StripEditorTabView.hpp"

namespace vz::test {
namespace {

struct EditorKeysTest : StripEditorFixture {
    std::unique_ptr<MainMenuActions> programMenu;
    std::unique_ptr<StripEditorTabView> view;
    std::unique_ptr<StripEditorController> owned;

    EditorKeysTest() {
        testing::qtApp();
        programMenu = std::make_unique<MainMenuActions>(makeMainMenu());
    }
    ~EditorKeysTest() override {
        view.reset();
        owned.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The editor's page, shown and active, over a strip of these commands.
    void openPage(const std::vector<std::string>& titles) {
        std::vector<AppSetItem> items;
        for (const auto& title : titles) {
            items.push_back(setItem("Edit", title));
        }
        source.sets.store(AppSet{appID, "Editor", std::move(items), true});
        auto tab = std::make_unique<StripEditorTab>(StripEditorTab::Dependencies{
            .controller =
                StripEditorController::Dependencies{
                    .model = source, .loop = loop, .keys = keys, .workspace = workspace},
            .target = MenuTarget{7, "Editor", appID},
            .runningApplications = [] { return std::vector<RunningApplication>{}; },
            .ownBundleID = std::string("app.vuviduzo.Vuviduzo"),
        });
        view = std::make_unique<StripEditorTabView>(
            std::move(tab), StripEditorTabView::Services{
                                [](QWidget*) { return std::optional<AppChoice>(); }, nullptr});
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        loop.runPending();
    }
    EditorSlotRow& row() { return *view->stage()->row(); }
    std::vector<std::string> pageTitles() {
        std::vector<std::string> out;
        const auto& editor = view->tab().controller().editor.get();
        for (const auto& item : editor.items()) {
            out.push_back(editor.name(item));
        }
        return out;
    }
    // A key pressed where the keyboard is, then the turns of both loops it leaves behind.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        loop.runPending();
        QCoreApplication::processEvents();
    }
};

// Backspace on a focused place leaves the keyboard in the row, on the place that took its
// position (the one before it for the last), or on the row once it is empty; Ctrl+Z, which the
// program-wide Edit menu also names, then puts the place back, and Ctrl+Y takes it away again.
TEST_F(EditorKeysTest, ARemovalLeavesTheKeyboardInTheRowForControlZ) {
    struct Case {
        const char* what;
        std::vector<std::string> strip;
        std::size_t removed;
        // The slot that has the keyboard afterwards; none: the row.
        std::optional<std::size_t> focused;
    };
    const std::vector<Case> cases = {
        {"the first of three", {"Cut", "Copy", "Paste"}, 0, 0},
        {"the middle of three", {"Cut", "Copy", "Paste"}, 1, 1},
        {"the last of three", {"Cut", "Copy", "Paste"}, 2, 1},
        {"the only one", {"Cut"}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPage(c.strip);
        ASSERT_FALSE(HasFatalFailure());
        row().slots().at(c.removed)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(row().slots().at(c.removed)->hasFocus());

        press(Qt::Key_Backspace);
        ASSERT_EQ(pageTitles().size(), c.strip.size() - 1);
        QWidget* expected =
            c.focused ? static_cast<QWidget*>(row().slots().at(*c.focused)) : &row();
        EXPECT_EQ(QApplication::focusWidget(), expected);

        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(pageTitles(), c.strip);
        EXPECT_EQ(storedTitles(), c.strip);
        // Ctrl+Y redoes it, as Ctrl+Shift+Z does.
        press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(storedTitles().size(), c.strip.size() - 1);
        view.reset();
    }
}

// The all-commands panel feeds the editor: its Undo and Redo keys are the editor's, also in the
// filter field, whose own typing they leave alone.
TEST_F(EditorKeysTest, TheCommandsPanelUndoesAndRedoesTheEditorItFeeds) {
    StripEditorController::Dependencies deps{
        .model = source, .loop = loop, .keys = keys, .workspace = workspace};
    deps.makePickPanel = MenuPickPanel::factory({.loop = loop, .workspace = workspace});
    owned = std::make_unique<StripEditorController>(std::move(deps), appScope);
    StripEditorController& editor = *owned;
    editor.openMenuPick("Editor");
    source.answerRead(0, MenuPickLoad::loaded({pickEntry({"Format", "Bold"})}));
    auto* panel = dynamic_cast<MenuPickPanel*>(editor.pickPanel());
    ASSERT_NE(panel, nullptr);
    QApplication::setActiveWindow(panel->panel());
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel->panel()));
    QLineEdit* field = panel->view()->field();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "bo");
    press(Qt::Key_Return);
    const std::vector<std::string> before = {"Insert Table", "Show Ruler"};
    const std::vector<std::string> added = {"Insert Table", "Show Ruler", "Bold"};
    ASSERT_EQ(storedTitles(), added);

    struct Step {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> stored;
    };
    const std::vector<Step> steps = {
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, before},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, added},
        {"Ctrl+Z again", Qt::Key_Z, Qt::ControlModifier, before},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, added},
        {"Ctrl+Y with nothing to redo", Qt::Key_Y, Qt::ControlModifier, added},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        press(step.key, step.modifiers);
        EXPECT_EQ(storedTitles(), step.stored);
        EXPECT_EQ(field->text(), "bo") << "the filter keeps its text";
    }
    editor.closeMenuPick();
    loop.runPending();
}

}  // namespace
}  // namespace vz::test
