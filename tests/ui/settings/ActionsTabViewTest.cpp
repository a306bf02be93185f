/*
 * Drives the custom-commands settings page and its editor sheet inside a Qt application, using a
 * simulated process environment, simulated installed apps and the key, hot-key and layout services
 * of the shortcut settings fixture. Each test builds a page with makeTab, which wires those
 * services into the tab together with two callbacks: one records which pages the tab asks to open,
 * and the other returns the scripted app-chooser answer. Helpers act like a user would: they send
 * synthetic mouse clicks, type text and emit textEdited, pick kinds and emit activated, and feed
 * key presses to the local key monitor. The assertions then read the model's saved actions and the
 * widgets' texts, visibility and enabled state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "core/settings/ActionEditor.hpp"
#include "platform/sim/SimInstalledApplications.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/settings/ShortcutSettingsFixture.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/settings/ActionEditorSheet.hpp"
#include "ui/settings/ActionsRow.hpp"
#include "ui/settings/ActionsTab.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsSwitchRow.hpp"
#include "ui/settings/SettingsSymbolButton.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz::test {
namespace {

using KeyDown = LocalKeyMonitor::KeyDown;
using Flag = Keys::EventFlag;

const std::string us = "com.apple.keylayout.US";

// Builds an action with a fresh random id, so two calls with the same arguments still give
// distinct actions. The optional third constructor argument is left empty. An empty bundleID
// scopes the action to every app, as the row descriptions below show.
CustomAction command(const std::string& name, CustomActionKind kind, std::string payload,
                     std::optional<std::string> bundleID = std::nullopt) {
    return CustomAction(UUID::random(), name, std::nullopt, kind, std::move(payload),
                        std::move(bundleID));
}

// Sends a left-button press and release at the widget's centre through QApplication::sendEvent, so
// the widget handles them at once, with no turn of the event loop and no window focus needed.
void click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The release carries NoButton in its buttons state, because after it no button is still held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Press goes before release, as in a real click; a widget that reacts on release needs both.
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Reduces actions to their names in order, so reordering, editing and deleting can be checked
// against a plain vector of strings.
std::vector<std::string> names(const std::vector<CustomAction>& actions) {
    std::vector<std::string> out;
    for (const auto& action : actions) {
        out.push_back(action.name);
    }
    return out;
}

// Adds a tab, its app services and a record of requested pages to the shortcut settings fixture,
// whose model, keys, center and layout are passed straight into each tab.
struct ActionsTabTest : ShortcutSettingsFixture {
    SimProcessEnvironment process;
    // Installed here: desktop entry ids with and without dots.
    SimInstalledApplications installed{{{.id = "gnumeric", .name = "Gnumeric"},
                                        {.id = "libreoffice-writer", .name = "LibreOffice Writer"},
                                        {.id = "com.example.App", .name = "Example"}}};
    // What the app chooser picks next; none: it is cancelled.
    std::optional<AppChoice> picked = AppChoice{"gnumeric", "Gnumeric"};
    // Owned here so a test can replace it by calling makeTab again.
    std::unique_ptr<ActionsTab> tab;
    // Every page the tab asked to open, in order, appended by the openPage callback.
    std::vector<SettingsTab> opened;

    // Runs before any tab is built, so whatever testing::qtApp sets up precedes widget creation.
    ActionsTabTest() { testing::qtApp(); }
    // Destroys the tab in the destructor body. That runs before the fixture's own members and its
    // base are torn down, so the tab never outlives the model and services it refers to.
    ~ActionsTabTest() override { tab.reset(); }

    // Builds a new tab and replaces any earlier one; the old tab is destroyed only once the new
    // one is assigned. chooseApp reads picked when it is called, not when the tab is built, so a
    // test can change the chooser's answer later on.
    ActionsTab& makeTab(bool dark = false) {
        tab = std::make_unique<ActionsTab>(
            *model, ActionsTab::Services{
                        .process = process,
                        .keys = keys,
                        .hotKeys = center,
                        .layout = layout,
                        .openPage = [this](SettingsTab page) { opened.push_back(page); },
                        .apps = &installed,
                        .chooseApp = [this](QWidget*) { return picked; },
                    });
        // Applies the light or dark look before showing, so the palette checks in the look tests
        // see it from the start.
        SettingsLook::apply(tab.get(), SettingsLook{dark, false});
        tab->resize(640, 460);
        tab->show();
        // Lets show and layout events settle before tests query visibility or geometry.
        QApplication::processEvents();
        return *tab;
    }
    // Returns the tab's open sheet; a missing sheet is recorded as a test failure.
    ActionEditorSheet& sheet() {
        EXPECT_NE(tab->sheet(), nullptr);
        return *tab->sheet();
    }
    // setText alone does not emit textEdited, because Qt emits that signal only for user edits.
    // The helper emits it by hand so handlers connected to edits run as they would when typing.
    void type(QLineEdit* field, const QString& text) {
        field->setText(text);
        Q_EMIT field->textEdited(text);
    }
    // Returns whether the key monitor took the press. A sheet that is recording consumes it; with
    // no listener the press is not taken.
    bool press(std::uint16_t keyCode, std::uint64_t flags) {
        return keys.press(KeyDown{keyCode, flags, std::nullopt, 0});
    }
    // Chooses a kind in the sheet's kind menu, as a click on its entry does.
    static void pick(ActionEditorSheet& s, CustomActionKind::Value kind) {
        // findData matches the entry whose item data is the kind's integer value. It returns -1
        // when the menu does not offer that kind, which trips the assertion with the kind's title.
        const int index = s.kindPicker()->findData(static_cast<int>(kind));
        ASSERT_GE(index, 0) << CustomActionKind(kind).title() << " is not offered";
        s.kindPicker()->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only on user choice, so it is
        // emitted here to run the sheet's reaction.
        Q_EMIT s.kindPicker()->activated(index);
    }
    // Lists the menu entries in the order shown, so tests can check both which kinds are offered
    // and their order.
    static QStringList kindTitles(ActionEditorSheet& s) {
        QStringList titles;
        for (int i = 0; i < s.kindPicker()->count(); ++i) {
            titles << s.kindPicker()->itemText(i);
        }
        return titles;
    }
};

TEST_F(ActionsTabTest, AnEmptyListShowsItsStateUntilTheFirstCommandIsAdded) {
    makeTab();
    EXPECT_TRUE(tab->emptyState()->isVisible());
    EXPECT_EQ(tab->emptyState()->title(), "No custom commands yet");
    EXPECT_FALSE(tab->headerNewButton()->isVisible()) << "no header button while empty";
    // The page is expected to keep its picture under the name "custom-commands-empty", in the
    // light look at 24.
    EXPECT_TRUE(testing::keepPictureOnDesktop(*tab, false, 24, "custom-commands-empty"));

    // New, then Cancel: nothing changes.
    tab->emptyState()->button("New Custom Command…")->click();
    ASSERT_NE(tab->sheet(), nullptr);
    // A new sheet confirms with "Add" and stays disabled while the name is empty, and the footer
    // says why.
    EXPECT_EQ(sheet().confirmButton()->text(), "Add");
    EXPECT_FALSE(sheet().confirmButton()->isEnabled());
    EXPECT_EQ(QtText::fromQString(sheet().problemText()->text()),
              "Give the custom command a name.");
    // Cancel closes the sheet and leaves the model untouched.
    sheet().cancelButton()->click();
    EXPECT_EQ(tab->sheet(), nullptr);
    EXPECT_TRUE(model->actions()->empty());

    // New, filled in, then Add: appended.
    tab->newCommand();
    // The surrounding spaces in the name and the trailing space in the link are dropped on save,
    // as the stored name and payload show.
    type(sheet().nameField(), "  Make GIF ");
    pick(sheet(), CustomActionKind::url);
    // Picking the link kind also sets the draft's symbol to that kind's default.
    EXPECT_EQ(sheet().editor().draft.symbol, "link") << "the default symbol follows the kind";
    type(sheet().payloadField(), "https://example.com ");
    EXPECT_TRUE(sheet().confirmButton()->isEnabled());
    sheet().confirmButton()->click();
    ASSERT_EQ(model->actions()->size(), 1u);
    EXPECT_EQ(model->actions()->front().name, "Make GIF");
    EXPECT_EQ(model->actions()->front().payload, "https://example.com");
    EXPECT_FALSE(tab->emptyState()->isVisible());
    EXPECT_TRUE(tab->headerNewButton()->isVisible());
    ASSERT_EQ(tab->rows().size(), 1u);
    // The description joins the kind's title and its scope; an action with no bundle id reads
    // "Every app".
    EXPECT_EQ(tab->rows()[0]->descriptionText()->text(), "Open Link · Every app");

    // The strip button does not edit anything here; it asks the openPage callback for the apps
    // page, which opened records.
    tab->editStripButton()->click();
    EXPECT_EQ(opened, std::vector<SettingsTab>{SettingsTab::apps});
}

TEST_F(ActionsTabTest, RowsDescribeTheirCommandsAndEditMoveAndDeleteInPlace) {
    const std::string german = "com.apple.keylayout.German";
    // Holds three commands: a link, a keystroke whose payload cannot be read, and a keystroke
    // recorded under a different layout and limited to an app id that is not installed.
    model->saveActions({
        command("Docs", CustomActionKind::url, "https://example.com"),
        command("Broken keys", CustomActionKind::keystroke, "junk"),
        command("Save twice", CustomActionKind::keystroke,
                Keystroke(1, HotKey::command, "S", german).payload(), "com.example.missing"),
    });
    makeTab();
    auto rows = tab->rows();
    ASSERT_EQ(rows.size(), 3u);
    // An unreadable keystroke payload falls back to the kind's title.
    EXPECT_EQ(rows[1]->descriptionText()->text(), "Send Keystroke · Every app");
    // A readable keystroke is described by its keys, with the command flag written as Ctrl, and
    // its scope by the raw bundle id.
    EXPECT_EQ(rows[2]->descriptionText()->text(), "Sends Ctrl+S · Only in com.example.missing");
    EXPECT_FALSE(rows[0]->layoutWarning()->isVisible());
    EXPECT_TRUE(rows[2]->layoutWarning()->isVisible()) << "recorded under another layout";
    EXPECT_EQ(rows[2]->layoutWarning()->text(), "Recorded with another keyboard layout");
    EXPECT_TRUE(testing::keepPictureOnDesktop(*tab, false, 24, "custom-commands"));

    // The moves offered, and one done.
    EXPECT_EQ(rows[0]->moveNames(), QStringList{"Move Down"});
    EXPECT_EQ(rows[1]->moveNames(), (QStringList{"Move Up", "Move Down"}));
    EXPECT_EQ(rows[2]->moveNames(), QStringList{"Move Up"});
    rows[0]->doMove("Move Down");
    EXPECT_EQ(names(model->actions().get()),
              (std::vector<std::string>{"Broken keys", "Docs", "Save twice"}));
    // The row widgets are reused, not rebuilt, so the row that was first now sits at index 1.
    EXPECT_EQ(tab->rows()[1], rows[0]) << "rows are kept and reordered";

    // A click on "Show in strip" hides a shown command.
    click(rows[0]->shownText());
    EXPECT_FALSE(model->actions()->at(1).pinned);
    EXPECT_EQ(rows[0]->switchGroup()->toolTip(), "Not shown in the strip");
    EXPECT_FALSE(rows[0]->shownSwitch()->isChecked());

    // Edit… then Save: replaced where it stands.
    rows[0]->editButton()->click();
    EXPECT_EQ(sheet().confirmButton()->text(), "Save");
    type(sheet().nameField(), "Manual");
    sheet().accept();
    EXPECT_EQ(names(model->actions().get()),
              (std::vector<std::string>{"Broken keys", "Manual", "Save twice"}));

    // Delete asks first; closing the question keeps the command.
    rows[0]->deleteButton()->click();
    ASSERT_NE(tab->confirmation(), nullptr);
    EXPECT_EQ(tab->confirmation()->text(), "Delete “Manual”?");
    tab->confirmDelete(false);
    EXPECT_EQ(model->actions()->size(), 3u);
    EXPECT_FALSE(tab->deleting());
    rows[0]->deleteButton()->click();
    // The second attempt is confirmed, which removes the command from the model and drops its row.
    tab->confirmDelete(true);
    EXPECT_EQ(names(model->actions().get()),
              (std::vector<std::string>{"Broken keys", "Save twice"}));
    EXPECT_EQ(tab->rows().size(), 2u);
}

TEST_F(ActionsTabTest, ACommandTheStripHasNoPlaceForSaysWhyUntilOneAboveGoesOff) {
    std::vector<CustomAction> seven;
    // Seven shown commands, one more than the strip's six places.
    for (const char* name : {"One", "Two", "Three", "Four", "Five", "Six", "Seven"}) {
        seven.push_back(command(name, CustomActionKind::url, "https://example.com"));
    }
    model->saveActions(seven);
    makeTab();
    auto rows = tab->rows();
    ASSERT_EQ(rows.size(), 7u);
    // isVisibleTo(row) checks visibility against the row itself, so the result does not depend on
    // whether the window is on screen.
    EXPECT_FALSE(rows[5]->stripNote()->isVisibleTo(rows[5]));
    ASSERT_TRUE(rows[6]->stripNote()->isVisibleTo(rows[6]));
    EXPECT_EQ(rows[6]->stripNote()->text(),
              "Won't show: the strip's six places go to the 6 custom commands above.");
    // The accessible description gets the note appended, so screen readers hear why the command
    // will not show.
    EXPECT_TRUE(rows[6]->accessibleDescription().endsWith(rows[6]->stripNote()->text()));

    // Hiding the first command frees a place, so the seventh loses its note and its accessible
    // description goes back to the plain description.
    click(rows[0]->shownText());
    EXPECT_FALSE(rows[6]->stripNote()->isVisibleTo(rows[6])) << "a place came free";
    EXPECT_EQ(rows[6]->accessibleDescription(), rows[6]->descriptionText()->text());
}

TEST_F(ActionsTabTest, TheDeleteQuestionShowsTheNameAsTyped) {
    // Builds a name that looks like markup, to check that it is shown literally and not rendered.
    model->saveActions({command("<i>Notes</i>", CustomActionKind::url, "https://example.com")});
    makeTab();
    tab->rows().at(0)->deleteButton()->click();
    QMessageBox* box = tab->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Delete “<i>Notes</i>”?");
    // Each label in the box must be plain text and must open no links, so the name cannot become
    // rich text or a link.
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        EXPECT_FALSE(label->openExternalLinks());
    }
    // Answers the question so the box is closed before teardown.
    tab->confirmDelete(false);
}

TEST_F(ActionsTabTest, AnEditRequestOpensTheSheetOnceThePageShows) {
    const auto docs = command("Docs", CustomActionKind::url, "https://example.com");
    model->saveActions({docs});
    // Sets the request before the tab exists; the tab acts on it when it is shown.
    model->setEditActionRequest(docs.id);
    makeTab();
    ASSERT_NE(tab->sheet(), nullptr);
    EXPECT_EQ(sheet().editor().draft.id, docs.id);
    EXPECT_EQ(sheet().confirmButton()->text(), "Save");
    // Opening the sheet also clears the request, so it cannot reopen later.
    EXPECT_EQ(model->editActionRequest().get(), std::nullopt) << "the request is taken";

    sheet().reject();
    // With the page already showing, a request for an id that no command has opens nothing, and
    // the request is still cleared.
    model->setEditActionRequest(UUID::random());
    EXPECT_EQ(tab->sheet(), nullptr) << "an unknown id is dropped";
    EXPECT_EQ(model->editActionRequest().get(), std::nullopt);
}

// Shortcuts and AppleScript cannot run on this desktop: a new command is offered only the kinds
// that can, and a stored Shortcut command keeps its kind, says why it cannot run and cannot be
// saved as it is.
TEST_F(ActionsTabTest, TheSheetOffersOnlyKindsThatRunHereAndAStoredShortcutShowsWhyNot) {
    model->saveActions({command("Morning", CustomActionKind::shortcut, "Morning Routine")});
    makeTab();
    ASSERT_EQ(tab->rows().size(), 1u);
    // A stored shortcut keeps its kind, and its description marks that it cannot run here.
    EXPECT_EQ(tab->rows()[0]->descriptionText()->text(),
              "Run Shortcut · cannot run here · Every app");

    tab->newCommand();
    // A new command gets only the four kinds that can run here, and the first one is preselected.
    EXPECT_EQ(kindTitles(sheet()),
              (QStringList{"Open Link", "Open App", "Run Shell Script", "Send Keystroke"}));
    EXPECT_EQ(sheet().kindPicker()->currentText(), "Open Link");
    sheet().cancelButton()->click();

    tab->edit(model->actions()->front());
    ActionEditorSheet& s = sheet();
    // When editing, the stored command's kind is listed first, ahead of the runnable kinds, so the
    // command keeps its kind instead of silently changing it.
    EXPECT_EQ(kindTitles(s), (QStringList{"Run Shortcut", "Open Link", "Open App",
                                          "Run Shell Script", "Send Keystroke"}));
    EXPECT_EQ(s.kindPicker()->currentText(), "Run Shortcut");
    EXPECT_EQ(QtText::fromQString(s.problemText()->text()),
              "This desktop has no Shortcuts app, so a Run Shortcut command cannot run here.");
    // Saving stays disabled as long as the kind cannot run.
    EXPECT_FALSE(s.confirmButton()->isEnabled());
    pick(s, CustomActionKind::url);
    type(s.payloadField(), "https://example.com");
    EXPECT_TRUE(s.confirmButton()->isEnabled()) << "saved once it runs something that can";
}

TEST_F(ActionsTabTest, TheSheetRecordsKeysRefusingTheProgramsOwnAndWarningOfDeniedOnes) {
    makeTab();
    tab->newCommand();
    ActionEditorSheet& s = sheet();
    pick(s, CustomActionKind::keystroke);
    // No keys are recorded yet, so the button offers to record.
    EXPECT_EQ(s.keysText()->text(), "None");
    EXPECT_EQ(s.recordButton()->text(), "Record…");

    // Escape alone only stops recording.
    s.toggleRecording();
    EXPECT_TRUE(s.isRecording());
    EXPECT_EQ(s.keysText()->text(), "Type the keys…");
    EXPECT_EQ(s.recordButton()->text(), "Cancel");
    // Escape with no modifiers is consumed by the monitor and ends recording without closing the
    // sheet.
    EXPECT_TRUE(press(Keys::Code::escape, 0));
    EXPECT_FALSE(s.isRecording());
    EXPECT_NE(tab->sheet(), nullptr) << "the sheet stays open";

    // The strip's own hot key is refused in the footer.
    s.toggleRecording();
    // Control with option is the program's own strip hot key. The press is still consumed, but the
    // footer refuses it by name and saving stays off.
    EXPECT_TRUE(press(Keys::Code::space, Flag::control | Flag::option));
    EXPECT_FALSE(s.confirmButton()->isEnabled());
    EXPECT_NE(s.problemText()->text().indexOf("is a Vuviduzo shortcut"), -1)
        << QtText::fromQString(s.problemText()->text());
    // Recording into an unnamed command fills the name with the keys, written the way this desktop
    // writes them.
    EXPECT_EQ(s.nameField()->text(), "Super+Alt+Space")
        << "named after the keys, as this desktop writes them";

    // Command-Q is accepted with its warning; the event tap is offered.
    s.toggleRecording();
    EXPECT_TRUE(press(Keys::Code::q, Flag::command));
    EXPECT_TRUE(s.confirmButton()->isEnabled());
    // The command flag is shown as Ctrl here, and once keys are recorded the button offers to
    // change them.
    EXPECT_EQ(s.keysText()->text(), "Ctrl+Q");
    EXPECT_EQ(s.recordButton()->text(), "Change…");
    // Keys that can quit an app show the denylist warning, but saving stays enabled.
    EXPECT_TRUE(s.keyWarnings()[0]->isVisibleTo(&s));
    EXPECT_EQ(s.keyWarnings()[0]->text(), ActionEditor::denylistWarning);
    // How the keys are sent is said in the text under them, not by a switch that could never
    // change.
    EXPECT_NE(s.payloadSection()->footer()->text().indexOf("as if typed on the keyboard"), -1);
    EXPECT_NE(s.payloadSection()->footer()->text().indexOf("only while that app is still in front"),
              -1);
    for (const QAbstractButton* control : s.findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(control->isVisibleTo(&s) &&
                     (control->accessibleName() + control->text()).contains("keyboard"))
            << control->accessibleName().toStdString();
    }
    EXPECT_TRUE(testing::keepPictureOnDesktop(s, false, 24, "custom-command-sheet"));

    // Switching the kind away while recording stops it.
    s.toggleRecording();
    EXPECT_TRUE(s.isRecording());
    pick(s, CustomActionKind::shell);
    EXPECT_FALSE(s.isRecording());
    // After the kind changes, the monitor no longer consumes the press and returns false.
    EXPECT_FALSE(keys.press(KeyDown{Keys::Code::q, Flag::command, std::nullopt, 0}))
        << "no longer listening";
}

// When a script or keys that can quit an app ask to be confirmed depends on whether a keyring
// keeps the approval: the sheet says which, and follows the answer once it is known.
TEST_F(ActionsTabTest, TheSheetSaysWhenScriptsAndDangerousKeysAskToBeConfirmed) {
    // Starts empty, meaning it is not yet known whether a keyring keeps approvals.
    Published<std::optional<bool>> kept;
    // Built directly, with no tab or model, so the approvals source can be driven by hand.
    // symbolExists accepts every symbol.
    ActionEditorSheet s(
        ActionEditor(command("Build", CustomActionKind::shell, "make"), false, {}),
        ActionEditorSheet::Services{.process = process,
                                    .keys = keys,
                                    .hotKeys = center,
                                    .layout = layout,
                                    .symbolExists = [](std::string_view) { return true; },
                                    .approvalsKept = PublishedView(kept)});
    const auto footer = [&] { return QtText::fromQString(s.payloadSection()->footer()->text()); };
    const std::string keptText =
        "Runs with zsh in your home folder, with a minimal environment. The first run, and the "
        "first run after any edit, shows the full script to confirm. It is stopped, with "
        "anything it started, after the time limit. Output is not kept.";
    // An unknown answer is treated like a kept approval.
    EXPECT_EQ(footer(), keptText) << "until known, approvals are taken to be kept";
    // Setting the published value updates the footer without reopening the sheet, and setting it
    // back restores the first text.
    kept.set(false);
    EXPECT_EQ(footer(),
              "Runs with zsh in your home folder, with a minimal environment. With no keyring to "
              "keep the approval, every run shows the full script to confirm. It is stopped, with "
              "anything it started, after the time limit. Output is not kept.");
    kept.set(true);
    EXPECT_EQ(footer(), keptText);

    pick(s, CustomActionKind::keystroke);
    s.toggleRecording();
    ASSERT_TRUE(press(Keys::Code::q, Flag::command));
    EXPECT_EQ(s.keyWarnings()[0]->text(), ActionEditor::denylistWarning);
    // The key warning follows the same published value as the script footer.
    kept.set(false);
    EXPECT_EQ(s.keyWarnings()[0]->text(),
              "These keys can quit an app, lock the screen, log out or shut down. With no keyring "
              "to keep the approval, every press asks to confirm.");
}

TEST_F(ActionsTabTest, TheSheetKeepsScriptsAndAppsAndTheStepperWithinItsRange) {
    makeTab();
    tab->newCommand();
    ActionEditorSheet& s = sheet();
    type(s.nameField(), "Build");
    pick(s, CustomActionKind::shell);
    EXPECT_EQ(s.editor().draft.symbol, "terminal");
    EXPECT_TRUE(s.scriptEditor()->isVisibleTo(&s));
    // The script is stored exactly as typed, with its blank lines and spaces; unlike the name, it
    // is not trimmed.
    s.scriptEditor()->setPlainText("\n  make all  \n");
    EXPECT_TRUE(s.timeoutRow()->isVisibleTo(&s));
    // The stepper clamps to its maximum of 60, and its label follows the clamped value.
    s.timeoutStepper()->setValue(75);
    EXPECT_EQ(s.timeoutStepper()->value(), 60);
    EXPECT_EQ(qobject_cast<QLabel*>(s.timeoutRow()->label())->text(), "Stop after 60 s");

    // One app, by path: refused; by bundle id: fine.
    s.oneAppChoice()->setChecked(true);
    EXPECT_TRUE(s.appIDField()->isVisibleTo(&s));
    type(s.appIDField(), "/Applications/Name.app");
    EXPECT_EQ(QtText::fromQString(s.problemText()->text()), ActionEditor::appIDProblem);
    type(s.appIDField(), "com.example.App");
    EXPECT_TRUE(s.confirmButton()->isEnabled());
    s.accept();
    ASSERT_EQ(model->actions()->size(), 1u);
    EXPECT_EQ(model->actions()->front().payload, "\n  make all  \n");
    EXPECT_EQ(model->actions()->front().bundleID, "com.example.App");
    EXPECT_EQ(model->actions()->front().timeout(), 60);

    // Open App: the chooser names an unnamed command after the app.
    tab->newCommand();
    ActionEditorSheet& app = sheet();
    // The app kind hides the time-limit row.
    pick(app, CustomActionKind::app);
    EXPECT_FALSE(app.timeoutRow()->isVisibleTo(&app)) << "no time limit for an app";
    // The chooser returns the scripted pick. Its id becomes the payload and its display name fills
    // the empty name field.
    app.chooseApp();
    EXPECT_EQ(app.editor().draft.payload, "gnumeric");
    EXPECT_EQ(app.nameField()->text(), "Gnumeric");
}

// A command named by a megabyte of text, for an app known by as long an id: its row keeps the
// name and the description to one line each and its buttons inside the page; the red minus is
// drawn in the danger colour of the page's look, light or dark.
TEST_F(ActionsTabTest, ARowOfAMegabyteNameStaysInItsPageAndItsMinusInItsLook) {
    // 1 << 20 is 1,048,576 characters, for both the name and the tail of the bundle id.
    model->saveActions({command(std::string(1 << 20, 'N'), CustomActionKind::app, "gnumeric",
                                "com.example." + std::string(1 << 20, 'w'))});
    // makeTab replaces the tab on each pass, so the light and dark looks are each checked on a
    // fresh page.
    for (const bool dark : {false, true}) {
        makeTab(dark);
        const auto rows = tab->rows();
        ASSERT_EQ(rows.size(), 1u);
        // Neither label wraps. Each shows text ending in a horizontal ellipsis (U+2026) that fits
        // the label's content width.
        for (const SettingsLabel* label : {rows[0]->nameText(), rows[0]->descriptionText()}) {
            EXPECT_FALSE(label->wordWrap());
            EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->shownText()),
                      label->contentsRect().width());
        }
        for (const QWidget* control : {static_cast<QWidget*>(rows[0]->editButton()),
                                       static_cast<QWidget*>(rows[0]->deleteButton())}) {
            // Maps each button's right edge into tab coordinates, so the check holds wherever the
            // row sits.
            EXPECT_LE(control->mapTo(tab.get(), QPoint(control->width(), 0)).x(), tab->width());
        }
        const auto* minus = qobject_cast<SettingsSymbolButton*>(rows[0]->deleteButton());
        ASSERT_NE(minus, nullptr);
        // The minus button's tint must equal the danger status colour of the same look the page
        // was given.
        EXPECT_EQ(minus->tintColor(),
                  QtColors::color(SettingsLook{dark, false}.statusColors().danger));
        if (dark) {
            EXPECT_TRUE(testing::keepPictureOnDesktop(*tab, true, 24, "custom-commands-dark"));
        }
    }
}

TEST_F(ActionsTabTest, TheSheetTakesTheLookOfThePage) {
    for (const bool dark : {true, false}) {
        makeTab(dark);
        tab->newCommand();
        EXPECT_EQ(SettingsLook::of(&sheet()).dark, dark);
        // A window lightness below 128 counts as dark, so the sheet's own palette must match the
        // page's look, not the application's.
        EXPECT_EQ(sheet().palette().color(QPalette::Window).lightness() < 128, dark)
            << "its own background too, not the application's";
        sheet().reject();
    }
}

TEST_F(ActionsTabTest, OpenAppTakesTheIdOfAnyInstalledAppAndSaysWhyItRefusesOthers) {
    makeTab();
    tab->newCommand();
    ActionEditorSheet& s = sheet();
    pick(s, CustomActionKind::app);
    ASSERT_TRUE(s.chooseAppButton()->isVisibleTo(&s));
    // The app just chosen, whose id has no dot, is taken at once.
    s.chooseApp();
    // The scripted pick has no dot in its id and is still accepted at once.
    EXPECT_EQ(s.payloadField()->text(), "gnumeric");
    EXPECT_FALSE(s.problem());
    EXPECT_TRUE(s.confirmButton()->isEnabled());

    struct Case {
        const char* typed;
        std::optional<std::string> problem;
    };
    // Dashed and dotted ids are accepted when installed. Unknown ids are refused by name, an empty
    // id asks for a choice, and the last case restores a valid id.
    const Case cases[] = {
        {"libreoffice-writer", std::nullopt},
        {"com.example.App", std::nullopt},
        {"gnumerix", "No installed app has the desktop entry id “gnumerix”."},
        {"org.example.Missing", "No installed app has the desktop entry id “org.example.Missing”."},
        {"", "Choose an app, or type its desktop entry id."},
        {"gnumeric", std::nullopt},
    };
    for (const Case& c : cases) {
        type(s.payloadField(), c.typed);
        EXPECT_EQ(s.problem(), c.problem) << c.typed;
        // With no problem the footer text is empty, and the confirm button is enabled exactly when
        // there is no problem.
        EXPECT_EQ(QtText::fromQString(s.problemText()->text()), c.problem.value_or("")) << c.typed;
        EXPECT_EQ(s.confirmButton()->isEnabled(), !c.problem) << c.typed;
    }

    // The app it shows in is named the same way.
    s.oneAppChoice()->setChecked(true);
    type(s.appIDField(), "libreoffice-writer");
    EXPECT_TRUE(s.confirmButton()->isEnabled());
    type(s.appIDField(), "writer");
    EXPECT_EQ(s.problem(), "No installed app has the desktop entry id “writer”.");
    type(s.appIDField(), "libreoffice-writer");

    // A cancelled chooser changes nothing.
    picked.reset();
    s.chooseApp();
    EXPECT_EQ(s.payloadField()->text(), "gnumeric");
    s.accept();
    ASSERT_EQ(model->actions()->size(), 1u);
    EXPECT_EQ(model->actions()->front().payload, "gnumeric");
    // The name comes from the first chooseApp call, which filled the then-empty name field; the
    // cancelled choice left it unchanged.
    EXPECT_EQ(model->actions()->front().name, "Gnumeric");
    EXPECT_EQ(model->actions()->front().bundleID, "libreoffice-writer");
}

}  // namespace
}  // namespace vz::test
