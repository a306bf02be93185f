// Names that reach the settings window from outside: an installed app's desktop entry and the
// settings file (a custom command, an app set's app and item, pinned menu titles, switched-off
// apps), each a megabyte long with a bell, an escape sequence, a right-to-left override and line
// breaks. Every page that shows them shows one clean line of bounded length, and nothing pushes
// a page wider than the window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>

#include "app/SettingsHost.hpp"
#include "app/SettingsWindow.hpp"
#include "app/StatusItem.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/search/PinOutcome.hpp"
#include "core/shell/StatusMenu.hpp"
#include "platform/desktop/DesktopFileDisplayNames.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimLocalKeyMonitor.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/HostileNames.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"
#include "tests/core/strip/StripModelFixture.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/ActionEditorSheet.hpp"
#include "ui/settings/ActionsRow.hpp"
#include "ui/settings/ActionsTab.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRoot.hpp"
#include "ui/settings/SettingsTabView.hpp"

namespace vz::test {
namespace {

using Tab = SettingsTab;

// The settings window over a strip model whose settings file holds the hostile names, with the
// hostile desktop entry installed.
struct SettingsOutsideNamesTest : StripModelTest {
    testing::TempDir home;
    std::shared_ptr<DesktopRunningApplications> installed;
    std::shared_ptr<DesktopFileDisplayNames> fileNames;
    std::shared_ptr<SimWorkspace> apps = std::make_shared<SimWorkspace>();
    SimHotKeyRegistrar registrar;
    HotKeyCenter center{registrar, loop, loop};
    SimLocalKeyMonitor keys;
    SimProcessEnvironment process;
    SimDisplaySettings display;
    std::unique_ptr<SettingsWindow> window;

    SettingsOutsideNamesTest() {
        testing::qtApp();
        const std::string entry = testing::writeHostileDesktopEntry(home.file("applications"));
        installed = std::make_shared<DesktopRunningApplications>(
            home.file("proc"), std::vector<std::string>{home.file("applications")}, "", 1);
        fileNames = std::make_shared<DesktopFileDisplayNames>(installed);
        apps->install(testing::hostileEntryID, entry);
        testing::storeHostileSettings(defaults);
        auto deps = dependencies();
        deps.hotKeys = &center;
        make(std::move(deps));
        process.home = home.path();
        window = std::make_unique<SettingsWindow>(SettingsWindow::Services{
            .model = *model,
            .hotKeys = center,
            .process = process,
            .display = &display,
            .keys = std::shared_ptr<LocalKeyMonitor>(std::shared_ptr<void>(), &keys),
            .loginItems = std::make_shared<XdgAutostartEntry>(
                PosixFileStore::shared(), home.file("autostart"), "/bin/vuviduzo"),
            .pages = {.names = {.workspace = apps.get(), .files = fileNames.get()}},
            .fileNames = fileNames,
            .loop = &loop,
            .workspaceEvents = workspace,
            .workspace = apps,
        });
    }
    ~SettingsOutsideNamesTest() override {
        window.reset();
        model.reset();
    }

    QWidget* open(Tab tab) {
        window->open(tab);
        QApplication::processEvents();
        return window->host().root()->tabView()->page();
    }
};

// Every text a widget shows or says: labels, buttons, fields, a picker's choices, accessible
// names.
std::vector<QString> textsOf(const QWidget& root) {
    std::vector<QString> out;
    std::vector<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        widgets.push_back(child);
    }
    for (const QWidget* widget : widgets) {
        out.push_back(widget->accessibleName());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            out.push_back(label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            out.push_back(button->text());
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            out.push_back(field->text());
        } else if (const auto* picker = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < picker->count(); ++i) {
                out.push_back(picker->itemText(i));
            }
        }
    }
    return out;
}

// The first part of a page that reaches past the page's right edge; empty when none does.
std::string widestPart(const QWidget& page) {
    const auto* scroll = qobject_cast<const QScrollArea*>(&page);
    const QWidget& area = scroll != nullptr ? *scroll->viewport() : page;
    for (const QWidget* part : area.findChildren<QWidget*>()) {
        if (part->isVisibleTo(&area) &&
            part->mapTo(&area, QPoint(part->width(), 0)).x() > area.width()) {
            return part->metaObject()->className() + (" " + part->accessibleName().toStdString());
        }
    }
    return {};
}

// What of a hostile name shows anywhere: its words or its filling.
bool fromOutside(const QString& text) {
    for (const char* mark :
         {"Big", "Evil", "org.example", "xxxx", "yyyy", "zzzz", "gnp", "Stray"}) {
        if (text.contains(QString::fromUtf8(mark))) {
            return true;
        }
    }
    return false;
}

// One line, nothing hidden or reordering, of a length a row can hold.
::testing::AssertionResult isCleanLine(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        const bool lineBreak = c == 0x2028 || c == 0x2029;
        const bool steering = (c >= 0x202A && c <= 0x202E) || c == 0x2066 || c == 0x2067;
        if (control || lineBreak || steering) {
            return ::testing::AssertionFailure()
                   << "U+" << std::hex << static_cast<std::uint32_t>(c) << " in "
                   << text.left(80).toStdString();
        }
    }
    // The longest is a pin's row: two menu titles of 200 characters and the separator.
    if (text.size() > 420) {
        return ::testing::AssertionFailure()
               << text.size() << " characters: " << text.left(80).toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The page's shown texts of outside names: there are some, each one clean line, and those
// expected are among them.
void expectCleanNames(const QWidget& page, const std::vector<QString>& expected,
                      const char* where) {
    std::vector<QString> shown;
    for (const QString& text : textsOf(page)) {
        if (fromOutside(text)) {
            shown.push_back(text);
            EXPECT_TRUE(isCleanLine(text)) << where;
        }
    }
    for (const QString& part : expected) {
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const QString& text) { return text.contains(part); }))
            << where << ": " << part.toStdString();
    }
}

// The desktop entry's name, escapes undone and joined into one line, cut to a hundred
// characters; a command's name cut to its 24; a menu title to 200: each cut ends in "…".
const QString entryName = QStringLiteral("Evil App with escapes[31mgnp.exeyyyy");
const QString commandName = QStringLiteral("Big[31mgnp.exe second l…");

TEST_F(SettingsOutsideNamesTest, EveryPageShowsOutsideNamesAsOneCleanBoundedLine) {
    const QString entry100 = entryName + QString(99 - entryName.size(), 'y') + QChar(0x2026);
    const QString title200 =
        QStringLiteral("Big[31mPinned second line ") + QString(199 - 26, 'x') + QChar(0x2026);
    const QString hostileID =
        QStringLiteral("org.example.") + QString(99 - 12, 'z') + QChar(0x2026);
    const struct {
        Tab tab;
        std::vector<QString> expected;
    } pages[] = {
        {Tab::general, {entry100, QStringLiteral("org.example.Other"), hostileID}},
        {Tab::pins,
         {QStringLiteral("Pins for ") + entry100, QStringLiteral("Pins for ") + hostileID,
          QStringLiteral("File › ") + title200, QStringLiteral("Edit › Big[31mGlobal second"),
          QStringLiteral("File › Stray")}},
        {Tab::actions, {commandName, QStringLiteral("Only in ") + entry100}},
        {Tab::shortcuts,
         {commandName, QStringLiteral("Big[31mLabel second l"), title200, entry100}},
        {Tab::apps, {QStringLiteral("Big[31mOther second line xxx")}},
    };
    for (const auto& page : pages) {
        const QWidget* shown = open(page.tab);
        ASSERT_NE(shown, nullptr);
        const std::string where = SettingsTab(page.tab).title();
        expectCleanNames(*shown, page.expected, where.c_str());
        // The pin whose title is longer than any menu's is not read.
        for (const QString& text : textsOf(*shown)) {
            EXPECT_FALSE(text.contains(QStringLiteral("Unread"))) << where;
        }
        if (page.tab != Tab::apps) {
            EXPECT_EQ(widestPart(*shown), "") << where;
        }
    }
}

// An app's name cut short ends in "…" wherever the app is named: the desktop entry's name, longer
// than any name is shown, named in the status menu and the pin message (the app in front) and on
// the settings pages.
TEST_F(SettingsOutsideNamesTest, AnAppNameCutShortEndsInAnEllipsisWhereverItIsShown) {
    constexpr std::int32_t evilPid = 503;
    // As the desktop names the running app: the entry's name, escapes undone.
    desktop->launch(evilPid, testing::hostileEntryID,
                    "Evil App\nwith\tescapes\u202E\a\x1B[31mgnp.exe" + std::string(300, 'y'));
    workspace->activate(evilPid);
    ASSERT_TRUE(model->target().get());

    // The text that names the app in each place.
    const auto pageText = [this](Tab tab, const QString& prefix) {
        for (const QString& text : textsOf(*open(tab))) {
            if (text.startsWith(prefix + QStringLiteral("Evil App"))) {
                return text;
            }
        }
        return QString();
    };
    const auto statusItem = [this] {
        StatusMenu::State state;
        state.target = *model->target();
        state.pause = *model->pause();
        QMenu menu;
        StatusItem::fill(menu, StatusMenu::entries(state, nullptr), nullptr, nullptr);
        for (const QAction* action : menu.actions()) {
            if (action->text().startsWith(QStringLiteral("Turn On for "))) {
                return action->text();
            }
        }
        return QString();
    };
    const struct {
        const char* place;
        QString prefix;
        std::function<QString()> shown;
    } places[] = {
        {"the status menu's item", QStringLiteral("Turn On for "), statusItem},
        {"the pin message", QStringLiteral("Pinned “Copy” for "),
         [this] {
             return QtText::toQString(PinOutcome{PinOutcome::pinned}.message(
                 "Copy", PinScope::app, model->target().get()->name));
         }},
        {"the Pins heading", QStringLiteral("Pins for "),
         [&] { return pageText(Tab::pins, QStringLiteral("Pins for ")); }},
        {"General's list of apps turned off", QString(),
         [&] { return pageText(Tab::general, QString()); }},
        {"the Shortcuts row", QString(), [&] { return pageText(Tab::shortcuts, QString()); }},
    };
    for (const auto& p : places) {
        const QString text = p.shown();
        ASSERT_TRUE(text.startsWith(p.prefix + QStringLiteral("Evil App with escapes[31mgnp.exe")))
            << p.place << ": " << text.left(60).toStdString();
        QString name = text.mid(p.prefix.size());
        if (name.endsWith(QLatin1Char('.'))) {
            name.chop(1);
        }
        EXPECT_TRUE(name.endsWith(QChar(0x2026))) << p.place << ": " << name.toStdString();
        EXPECT_EQ(name.size(), static_cast<qsizetype>(MenuTarget::longestName)) << p.place;
    }
}

// The Strip Editor's app picker, and the page's title naming the app, keep to their column however
// long an app's name is.
TEST_F(SettingsOutsideNamesTest, TheStripEditorsAppPickerKeepsWithinThePage) {
    QWidget* page = open(Tab::apps);
    ASSERT_NE(page, nullptr);
    QComboBox* picker = nullptr;
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        if (box->accessibleName() == QStringLiteral("Strip for")) {
            picker = box;
        }
    }
    ASSERT_NE(picker, nullptr);
    ASSERT_GT(picker->count(), 3);
    // However long the longest app's name, the picker stays narrow enough for its row, with
    // Other App… and the count beside it.
    for (int i = 0; i < picker->count(); ++i) {
        picker->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_LE(picker->width(), 320) << picker->itemText(i).left(20).toStdString();
    }
    EXPECT_EQ(widestPart(*page), "");

    // The app with the long name chosen: its strip and the count of places stay in the column.
    int longest = -1;
    for (int i = 0; i < picker->count(); ++i) {
        if (picker->itemText(i).startsWith(QStringLiteral("Big[31mOther"))) {
            longest = i;
        }
    }
    ASSERT_GE(longest, 0);
    Q_EMIT picker->activated(longest);
    QApplication::processEvents();
    ASSERT_TRUE(picker->currentText().startsWith(QStringLiteral("Big[31mOther")));
    const QScrollArea* column = nullptr;
    for (QWidget* up = picker->parentWidget(); up != nullptr && column == nullptr;
         up = up->parentWidget()) {
        column = qobject_cast<const QScrollArea*>(up);
    }
    ASSERT_NE(column, nullptr);
    EXPECT_LE(column->widget()->minimumSizeHint().width(), column->viewport()->width());
    EXPECT_EQ(widestPart(*column), "");
}

// Edit… on the command opens its sheet with the name as one clean line of its 24 characters.
TEST_F(SettingsOutsideNamesTest, TheEditorSheetShowsTheNameCleaned) {
    open(Tab::actions);
    auto* page = window->host().findChild<ActionsTab*>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rows().size(), 1u);
    page->rows().front()->editButton()->click();
    QApplication::processEvents();
    ActionEditorSheet* sheet = page->sheet();
    ASSERT_NE(sheet, nullptr);
    expectCleanNames(*sheet, {commandName}, "sheet");
    sheet->reject();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vz::test
