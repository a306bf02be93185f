/*
 * Runs the settings pages inside a live Qt application, using the strip model, loop and hot-key
 * centre that the fixtures supply. It checks three things. First, that keys pressed in the
 * clearing questions shown by QtAlertPresenter reach the hot-key centre's log. Second, what the
 * About page shows when the update controller's factory makes no updater, both with and without a
 * feed. Third, that SettingsWindow builds its pins, features, about and strip editor pages from
 * the services it is given. Each test opens pages and then pumps Qt events and the manual loop
 * before it reads any widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/QtAlertPresenter.hpp"
#include "app/SettingsHost.hpp"
#include "app/SettingsWindow.hpp"
#include "app/UpdateController.hpp"
#include "core/base/Crypto.hpp"
#include "core/settings/SuggestSettings.hpp"
#include "core/shell/UpdateConfig.hpp"
#include "platform/posix/NullSoftwareUpdaterFactory.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"
#include "tests/core/settings/SettingsPagesFixture.hpp"
#include "tests/core/settings/ShortcutSettingsFixture.hpp"
#include "ui/editor/EditorInspector.hpp"
#include "ui/editor/EditorSuggestionsView.hpp"
#include "ui/editor/StripEditorTabView.hpp"
#include "ui/settings/AboutTab.hpp"
#include "ui/settings/FeaturesTab.hpp"
#include "ui/settings/PinsTab.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRoot.hpp"
#include "ui/settings/SettingsStatusLine.hpp"
#include "ui/settings/SettingsTabView.hpp"
#include "ui/settings/SettingsToolButton.hpp"

namespace vz::test {
namespace {

struct SettingsPagesAppTest : SettingsPagesFixture {
    // A QApplication must exist before any test body makes a dialog or widget.
    SettingsPagesAppTest() { testing::qtApp(); }
};

// The clearing questions as the program shows them: Return, Enter and Escape keep the data.
TEST_F(SettingsPagesAppTest, KeysAnswerTheClearingQuestionsWithTheKeepingAnswer) {
    QtAlertPresenter presenter(loop);
    SuggestSettings settings({*model, &loop, &presenter});
    recordRun("com.example.editor", "Edit", "Find");
    // The three keys are tried against both kinds of question, so six dialogs are answered in all.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        for (const bool offer : {false, true}) {
            if (offer) {
                settings.offerClearUsage();
            } else {
                settings.confirmClearUsage();
            }
            // Lets the presenter put its dialog up before currentDialog is read.
            QApplication::processEvents();
            QDialog* dialog = presenter.currentDialog();
            ASSERT_NE(dialog, nullptr);
            // A real key press lands on the focused widget, or on the dialog itself when nothing
            // in it has focus.
            QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(focus, &press);
            QApplication::processEvents();
            // Runs whatever the answer queued on the manual loop, before the log is checked.
            loop.runPending();
            EXPECT_FALSE(center->log.isEmpty()) << key << (offer ? " offer" : " confirm");
        }
    }
}

// This system's updater: none is made, so the About page shows the download notice.
TEST_F(SettingsPagesAppTest, AboutShowsTheNoticeOfTheNullUpdater) {
    for (const bool feed : {false, true}) {
        UpdateController updates(
            loop, UpdateController::standardFactory(std::make_shared<NullSoftwareUpdaterFactory>()),
            {});
        DefaultsValue::Dictionary info;
        // Without a feed the info stays empty; with one it carries the feed URL and a base64
        // public key built from 32 bytes.
        if (feed) {
            info = {{UpdateConfig::feedKey, "https://vuviduzo.app/appcast.xml"},
                    {UpdateConfig::publicKeyKey, Crypto::base64Encode(Data(32, 7))}};
        }
        updates.start(info);
        SettingsPageServices services;
        // The lambdas capture updates by reference, so the page reads the controller live. They
        // work only because updates is declared before page and so outlives it.
        services.updates = AboutUpdates{
            .isEnabled = [&] { return updates.isEnabled(); },
            .controller = [&] { return updates.controller(); },
            .activate = {},
        };
        AboutTab page(services);
        page.show();
        // Lets the shown page lay out and read its services before it is checked.
        QApplication::processEvents();
        if (!feed) {
            ASSERT_NE(page.notice(), nullptr);
            EXPECT_EQ(page.notice()->text(),
                      "For now, Check for Updates… in the tray icon’s menu downloads the latest "
                      "Vuviduzo from the website.");
            EXPECT_EQ(page.privacyText(), "Menus are read on this computer only.");
        } else {
            // A feed but no updater: updates count as on, with nothing to offer yet.
            EXPECT_EQ(page.notice(), nullptr);
            EXPECT_EQ(page.checkButton(), nullptr);
            EXPECT_TRUE(page.privacyText().endsWith("only the update check goes online."));
        }
    }
}

// The window builds the three pages with the program's services.
struct SettingsWindowPagesTest : ShortcutSettingsFixture {
    // Serves as the simulated home and holds the autostart folder given to XdgAutostartEntry.
    testing::TempDir home;
    SimProcessEnvironment process;
    std::unique_ptr<SettingsWindow> window;
    // Counts calls to showOnboarding, the page service that the About page's welcome button
    // triggers.
    int tours = 0;

    SettingsWindowPagesTest() {
        testing::qtApp();
        process.home = home.path();
        SettingsPageServices pages;
        pages.showOnboarding = [this] { ++tours; };
        // The aliasing shared_ptr has an empty owner, so it points at the fixture's keys without
        // ever deleting them.
        window = std::make_unique<SettingsWindow>(SettingsWindow::Services{
            .model = *model,
            .hotKeys = center,
            .process = process,
            .display = nullptr,
            .keys = std::shared_ptr<LocalKeyMonitor>(std::shared_ptr<void>(), &keys),
            .loginItems = std::make_shared<XdgAutostartEntry>(
                PosixFileStore::shared(), home.path() + "/autostart", "/bin/vuviduzo"),
            .pages = pages,
        });
    }
    // The window goes first, before the fixture's model, centre and keys that it was built over.
    ~SettingsWindowPagesTest() override { window.reset(); }
    // Reaches the widget of the current tab through the host, its root and the tab view.
    QWidget* page() { return window->host().root()->tabView()->page(); }
};

TEST_F(SettingsWindowPagesTest, PinsFeaturesAndAboutAreThePagesOfTheirTabs) {
    window->open(SettingsTab::pins);
    EXPECT_NE(qobject_cast<PinsTab*>(page()), nullptr);

    // With the reader untrusted, the features page is expected to read "Off" once it has been
    // processed on screen.
    reader->trusted = false;
    window->open(SettingsTab::features);
    auto* features = qobject_cast<FeaturesTab*>(page());
    ASSERT_NE(features, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(features->permission()->text(), "Off") << "checked on coming on screen";

    window->open(SettingsTab::about);
    auto* about = qobject_cast<AboutTab*>(page());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->versionLine()->text(), "Version 1.0 (1)") << "the program's information";
    // The click should reach the pages service and add one tour.
    about->welcomeButton()->click();
    EXPECT_EQ(tours, 1);
}

// With the main loop, the window offers the strip editor page, with the inspector in its right
// column, the suggestions under the stage and import, export and reset in its More menu.
TEST_F(SettingsWindowPagesTest, TheStripEditorPageHoldsItsInspectorSuggestionsAndMoreMenu) {
    // The first window is destroyed before its replacement is built. The replacement gets the
    // loop, which the strip editor page needs, and no page services.
    window.reset();
    window = std::make_unique<SettingsWindow>(SettingsWindow::Services{
        .model = *model,
        .hotKeys = center,
        .process = process,
        .display = nullptr,
        .keys = std::shared_ptr<LocalKeyMonitor>(std::shared_ptr<void>(), &keys),
        .loginItems = std::make_shared<XdgAutostartEntry>(
            PosixFileStore::shared(), home.path() + "/autostart", "/bin/vuviduzo"),
        .loop = &loop,
    });
    window->open(SettingsTab::apps);
    QApplication::processEvents();
    // The editor view may be a child of the page or the page itself, so both places are looked at.
    auto* editor = page()->findChild<StripEditorTabView*>();
    if (editor == nullptr) {
        editor = qobject_cast<StripEditorTabView*>(page());
    }
    ASSERT_NE(editor, nullptr);
    auto* inspector = editor->findChild<EditorInspector*>();
    ASSERT_NE(inspector, nullptr);
    EXPECT_NE(editor->findChild<EditorSuggestionsView*>(), nullptr);
    SettingsToolButton* more = nullptr;
    // If more than one button's name starts with "More", the last one found is kept.
    for (auto* button : editor->findChildren<SettingsToolButton*>()) {
        if (button->accessibleName().startsWith("More")) {
            more = button;
        }
    }
    ASSERT_NE(more, nullptr) << "import, export and reset are offered";
    EXPECT_EQ(more->accessibleName(), "More: Import, Export, Reset");
    EXPECT_EQ(more->toolTip(),
              "Import, export (scripts are never included) or reset to Vuviduzo's default "
              "commands");

    // A text field of the inspector keeps the editing keys for itself.
    editor->tab().controller().perform(EditorCommand::addChip(EditorChipKind::link));
    QApplication::processEvents();
    inspector->nameField()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(inspector->nameField()->hasFocus());
    ASSERT_TRUE(editor->tab().focus.get());
    EXPECT_EQ(editor->tab().focus.get()->kind, EditorFocus::Kind::name);
    // While the name field holds focus, the tab's undo keys are expected to be inactive, leaving
    // those keys to the field.
    EXPECT_FALSE(editor->tab().undoKeysActive());
    EXPECT_TRUE(testing::keepPictureOnDesktop(window->host(), false, 0, "settings-strip-editor"));
}

}  // namespace
}  // namespace vz::test
