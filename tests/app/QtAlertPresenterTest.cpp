/*
 * Checks the Qt alert dialog that QtAlertPresenter builds for a critical prompt with Cancel and
 * Run buttons and a script text, and how its keys answer. The fixture ties the presenter to a
 * ManualLoop and collects each answer the completion callback gives in `responses`. `show()`
 * presents the prompt and lets Qt lay out the dialog before returning it. The tests run the loop's
 * pending work before they read `responses`.
 */
#include "app/QtAlertPresenter.hpp"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "support/QtTestApp.hpp"

namespace vz {
namespace {

// One prompt serves every test: its two buttons are answered by index, and its script text must
// come back unchanged in the read-only text view.
Alert runPrompt() {
    Alert alert;
    alert.style = Alert::Style::critical;
    alert.message = "Run \u201CTidy\u201D for the first time?";
    alert.informativeText = "This shell script runs as you, in your home folder.";
    alert.buttons = {"Cancel", "Run"};
    alert.script =
        Alert::ScriptView{"1 line \u00B7 3 characters", "Hidden text.", "a\u27E6U+202E\u27E7b"};
    return alert;
}

class QtAlertPresenterTest : public ::testing::Test {
  protected:
    QtAlertPresenterTest() { testing::qtApp(); }

    ManualLoop loop;
    QtAlertPresenter presenter{loop};
    std::vector<int> responses;

    QDialog* show() {
        // Each answer is appended, so a test sees both which button answered and that only one
        // answer came.
        presenter.present(runPrompt(), [this](int response) { responses.push_back(response); });
        QApplication::processEvents();
        return presenter.currentDialog();
    }
    QPushButton* button(QDialog* dialog, int index) {
        // Buttons are found by object name with the index of their label in `alert.buttons`, so
        // index 0 is Cancel and index 1 is Run.
        return dialog->findChild<QPushButton*>(QStringLiteral("alertButton%1").arg(index));
    }
    // Sends the key to the widget that has focus in the dialog, as typing would.
    void type(QDialog* dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {}) {
        // With nothing focused, the key goes to the dialog itself.
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QApplication::processEvents();
    }
};

TEST_F(QtAlertPresenterTest, CancelComesFirstAndNoButtonHasAKey) {
    auto* dialog = show();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Vuviduzo") << "the question is the text, not the title";
    auto* cancel = button(dialog, 0);
    auto* run = button(dialog, 1);
    ASSERT_TRUE(cancel && run);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(run->text(), "Run");
    // The x positions are compared in the dialog's own coordinates, so Cancel must sit left of Run
    // whatever the window's position.
    EXPECT_LT(cancel->mapTo(dialog, QPoint()).x(), run->mapTo(dialog, QPoint()).x());
    for (auto* b : {cancel, run}) {
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
        EXPECT_TRUE(b->shortcut().isEmpty());
    }
    auto* text = dialog->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("a\u27E6U+202E\u27E7b"));
    EXPECT_EQ(text->width(), 480);
    EXPECT_GE(text->height(), 80);

    run->click();
    QApplication::processEvents();
    // The answer is only checked after the loop's pending work has run.
    loop.runPending();
    EXPECT_EQ(responses, std::vector<int>{Alert::secondButton});
}

TEST_F(QtAlertPresenterTest, EscapeReturnEnterAndCtrlPeriodCancel) {
    const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Period, Qt::ControlModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        responses.clear();
        auto* dialog = show();
        ASSERT_TRUE(dialog);
        // A plain "r" and a "." without Control must leave `responses` empty, so Ctrl+Period is
        // told apart from a bare period.
        type(dialog, Qt::Key_R, Qt::NoModifier, "r");
        type(dialog, Qt::Key_Period, Qt::NoModifier, ".");
        loop.runPending();
        EXPECT_TRUE(responses.empty()) << "other keys answer nothing";
        type(dialog, key, modifiers);
        loop.runPending();
        EXPECT_EQ(responses, std::vector<int>{Alert::firstButton}) << key;
        QApplication::processEvents();
    }
    // Return with the script text focused still cancels.
    responses.clear();
    auto* dialog = show();
    // Focus is moved into the script text so that Return reaches the text view rather than a
    // button.
    dialog->findChild<QPlainTextEdit*>()->setFocus();
    type(dialog, Qt::Key_Return);
    loop.runPending();
    EXPECT_EQ(responses, std::vector<int>{Alert::firstButton});
}

}  // namespace
}  // namespace vz
