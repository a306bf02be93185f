#include "app/SettingsWindow.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>

#include "app/QtLocalKeyMonitor.hpp"
#include "app/SettingsHost.hpp"
#include "core/base/Text.hpp"
#include "core/commands/Keystroke.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/settings/ActionEditor.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "platform/sim/SimScreens.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"
#include "tests/core/settings/ShortcutSettingsFixture.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/editor/EditorStage.hpp"
#include "ui/editor/StripEditorTabView.hpp"
#include "ui/settings/GeneralTab.hpp"
#include "ui/settings/SettingsPageButton.hpp"
#include "ui/settings/SettingsRoot.hpp"
#include "ui/settings/SettingsSearchField.hpp"
#include "ui/settings/SettingsSidebar.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsTabView.hpp"
#include "ui/settings/SettingsToolButton.hpp"
#include "ui/settings/SettingsToolbar.hpp"
#include "ui/settings/ThemeSceneView.hpp"
#include "ui/settings/ThemeTab.hpp"

namespace vz::test {
namespace {

using Tab = SettingsTab;
using Flag = Keys::EventFlag;

// The settings window over the strip model and hot-key centre of the core fixture.
struct SettingsWindowTest : ShortcutSettingsFixture {
    testing::TempDir home;
    SimProcessEnvironment process;
    SimDisplaySettings display;
    std::shared_ptr<LocalKeyMonitor> monitor;
    std::unique_ptr<SettingsWindow> window;

    explicit SettingsWindowTest(std::shared_ptr<LocalKeyMonitor> keysFor = nullptr) {
        testing::qtApp();
        process.home = home.path();
        // The fixture's monitor, unless a test wants the program's.
        monitor =
            keysFor ? keysFor : std::shared_ptr<LocalKeyMonitor>(std::shared_ptr<void>(), &keys);
        window = std::make_unique<SettingsWindow>(SettingsWindow::Services{
            .model = *model,
            .hotKeys = center,
            .process = process,
            .display = &display,
            .keys = monitor,
            .loginItems = std::make_shared<XdgAutostartEntry>(
                PosixFileStore::shared(), home.path() + "/autostart", "/bin/vuviduzo"),
        });
    }
    ~SettingsWindowTest() override { window.reset(); }

    SettingsHost& host() { return window->host(); }
    SettingsRoot& root() { return *host().root(); }
    SettingsNavigation& navigation() { return host().navigation(); }
    // Opens the window and makes it the active one, as a click on it would.
    void openActive(std::optional<Tab> page = std::nullopt) {
        window->open(page);
        QApplication::setActiveWindow(&host());
        QApplication::processEvents();
    }
    void pressKeys(int key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&host(), static_cast<Qt::Key>(key), modifiers);
    }
};

TEST_F(SettingsWindowTest, OneKeptWindowOpensCentredOnGeneralAndComesBackAsItWasLeft) {
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(host().size(), QSize(900, 640));
    EXPECT_EQ(host().windowTitle(), "General — Vuviduzo");
    EXPECT_TRUE(host().isWindow());
    EXPECT_FALSE(host().testAttribute(Qt::WA_DeleteOnClose));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(host().geometry().center().x() - screen.center().x()), 1);

    openActive();
    EXPECT_TRUE(window->isVisible());
    root().sidebar()->setQuery(QStringLiteral("pins"));
    window->open(Tab::theme);
    EXPECT_EQ(host().windowTitle(), "Theme — Vuviduzo");
    host().close();
    EXPECT_FALSE(window->isVisible());

    // Reopened: the same window on the same page, history and search.
    window->open();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(navigation().tab.get(), Tab::theme);
    EXPECT_EQ(navigation().history->stack, (std::vector<Tab>{Tab::general, Tab::theme}));
    EXPECT_EQ(root().sidebar()->query(), "pins");
    // Opened at a page: shown and recorded.
    window->open(Tab::about);
    EXPECT_EQ(navigation().history->stack,
              (std::vector<Tab>{Tab::general, Tab::theme, Tab::about}));
    EXPECT_EQ(root().toolbar()->title()->text(), "About");
}

TEST_F(SettingsWindowTest, ThePageGrowsTheWindowOnlyAndSetsItsSmallestSize) {
    window->open();
    navigation().select(Tab::apps);
    EXPECT_EQ(host().size(), QSize(1232, 784));
    EXPECT_EQ(host().windowTitle(), "Strip Editor — Vuviduzo");
    navigation().select(Tab::general);
    EXPECT_EQ(host().size(), QSize(1232, 784)) << "leaving the editor keeps the larger size";
    EXPECT_EQ(root().minimumSize(), QSize(820, 600));

    host().resize(1500, 700);
    navigation().select(Tab::apps);
    EXPECT_EQ(host().size(), QSize(1500, 784));
    host().resize(1600, 900);
    navigation().select(Tab::pins);
    navigation().select(Tab::apps);
    EXPECT_EQ(host().size(), QSize(1600, 900));

    EXPECT_EQ(root().minimumSize(), QSize(1232, 784));
    root().setSidebarShown(false);
    root().finishAnimations();
    EXPECT_EQ(root().minimumSize(), QSize(972, 784));
    QApplication::processEvents();
    host().resize(100, 100);
    EXPECT_GE(host().width(), 972);
    EXPECT_GE(host().height(), 784);
}

// The Strip Editor page fills a window larger than it, and the room past the page's own size goes
// to its left column: the stage in it widens, showing more of a long strip.
TEST_F(SettingsWindowTest, TheStripEditorPageFillsALargerWindowAndItsStageWidens) {
    window = std::make_unique<SettingsWindow>(SettingsWindow::Services{
        .model = *model, .hotKeys = center, .process = process, .keys = monitor, .loop = &loop});
    window->open(Tab::apps);
    QApplication::processEvents();
    auto* page = root().findChild<StripEditorTabView*>();
    ASSERT_NE(page, nullptr);
    const int stage = page->stage()->width();
    EXPECT_EQ(page->width(), 972);
    host().resize(1600, 900);
    QApplication::processEvents();
    EXPECT_EQ(page->width(), root().tabView()->width());
    EXPECT_GT(page->height(), 700);
    EXPECT_EQ(page->stage()->width(), stage + page->width() - 972);
    EXPECT_EQ(page->stage()->well()->width(), page->stage()->width() - 16);
}

// On a laptop's screen (1366 × 768) the Strip Editor page, which asks for 784 points of height,
// grows the window only as far as the screen has room for, keeps the window on the screen, and
// lets it be made that small: the window's far edge can always be reached.
TEST_F(SettingsWindowTest, OnASmallScreenThePageGrowsTheWindowOnlyToTheScreensRoom) {
    QScreen* laptop = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QStringLiteral("Laptop")) {
            laptop = screen;
        }
    }
    ASSERT_NE(laptop, nullptr);
    const QRect area = laptop->availableGeometry();
    host().setScreen(laptop);
    host().move(area.topLeft() + QPoint(200, 100));
    window->open();
    ASSERT_EQ(host().screen(), laptop);
    navigation().select(Tab::apps);
    QApplication::processEvents();
    EXPECT_EQ(host().width(), 1232);
    EXPECT_GT(host().height(), 640);
    EXPECT_LT(host().height(), area.height());
    EXPECT_TRUE(area.contains(host().frameGeometry()))
        << "the window runs past the screen's edge at " << host().frameGeometry().bottom();
    EXPECT_LE(root().minimumHeight(), host().height());
    EXPECT_LE(root().minimumWidth(), area.width());
}

TEST_F(SettingsWindowTest, PageKeysBackForwardAndTheSidebarToggle) {
    openActive();
    ASSERT_EQ(QApplication::activeWindow(), &host());
    pressKeys(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(navigation().tab.get(), Tab::pins);
    pressKeys(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(navigation().history->stack, (std::vector<Tab>{Tab::general, Tab::pins}));
    pressKeys(Qt::Key_2, Qt::ControlModifier);
    pressKeys(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(navigation().tab.get(), Tab::pins);
    pressKeys(Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_EQ(navigation().tab.get(), Tab::theme);
    pressKeys(Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(root().toolbar()->title()->text(), "About");

    // Super+Ctrl+S slides the sidebar out; the toolbar then starts clear of the toggle.
    SettingsToolButton* toggle = root().sidebarToggle();
    EXPECT_EQ(toggle->accessibleName(), "Hide Sidebar");
    EXPECT_EQ(toggle->toolTip(), "Hide Sidebar (Super+Ctrl+S)");
    EXPECT_EQ(toggle->geometry(), QRect(69, 2, 28, 24));
    pressKeys(Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
    EXPECT_FALSE(root().sidebarShown());
    root().finishAnimations();
    EXPECT_EQ(toggle->accessibleName(), "Show Sidebar");
    EXPECT_FALSE(root().sidebar()->isVisibleTo(&root()));
    EXPECT_EQ(root().toolbar()->leadingInset(), 109);
    pressKeys(Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
    root().finishAnimations();
    EXPECT_TRUE(root().sidebar()->isVisibleTo(&root()));
    EXPECT_EQ(root().toolbar()->leadingInset(), 32);
}

TEST_F(SettingsWindowTest, ARecordingEndsWhenThePageChanges) {
    openActive(Tab::shortcuts);
    host().shortcuts().toggleRecording(HotKeyCenter::Slot::toggle, std::nullopt);
    EXPECT_TRUE(host().shortcuts().isMonitoring());
    EXPECT_TRUE(center.isSuspended());
    navigation().select(Tab::apps);
    EXPECT_FALSE(host().shortcuts().isMonitoring());
    EXPECT_EQ(host().shortcuts().recording.get(), std::nullopt);
    EXPECT_FALSE(center.isSuspended());
}

// The program's own key monitor, with a keyboard of a few X keys.
struct ProgramKeysTest : SettingsWindowTest {
    static X11KeyMap::Mapping keyboard() {
        X11KeyMap::Mapping mapping;
        mapping.minKeycode = 8;
        mapping.perKeycode = 2;
        mapping.keysyms.assign(2 * 60, 0);
        const auto put = [&](std::uint8_t xKey, std::uint32_t sym, std::uint32_t shifted) {
            mapping.keysyms[2 * (xKey - 8)] = sym;
            mapping.keysyms[2 * (xKey - 8) + 1] = shifted;
        };
        put(9, 0xff1b, 0);   // Escape
        put(10, '1', '!');   // 1
        put(45, 'k', 'K');   // K
        put(50, 0xffe1, 0);  // Shift_L
        put(65, ' ', 0);     // space
        return mapping;
    }
    static std::shared_ptr<QtLocalKeyMonitor> program() {
        testing::qtApp();
        return std::make_shared<QtLocalKeyMonitor>([] { return keyboard(); });
    }
    ProgramKeysTest() : SettingsWindowTest(program()) {}
    QtLocalKeyMonitor& qtKeys() { return static_cast<QtLocalKeyMonitor&>(*monitor); }

    // A key as the X server delivers it: its shortcut check at the focus object, then its press
    // at the window.
    void xPress(std::uint8_t xKey, Qt::Key key, Qt::KeyboardModifiers modifiers,
                const QString& text = QString()) {
        QObject* focus = QGuiApplication::focusObject();
        if (focus == nullptr) {
            focus = host().windowHandle();
        }
        QKeyEvent check(QEvent::ShortcutOverride, key, modifiers, xKey, 0, 0, text);
        check.ignore();
        QSpontaneKeyEvent::setSpontaneous(&check);
        QApplication::sendEvent(focus, &check);
        QKeyEvent down(QEvent::KeyPress, key, modifiers, xKey, 0, 0, text);
        down.ignore();
        QSpontaneKeyEvent::setSpontaneous(&down);
        QApplication::sendEvent(host().windowHandle(), &down);
    }
};

TEST_F(ProgramKeysTest, AnXKeyBecomesTheHomeKeyAndQtsModifiersTheHomeFlags) {
    const auto mapping = keyboard();
    const auto k = QtLocalKeyMonitor::keyDown(
        QKeyEvent(QEvent::KeyPress, Qt::Key_K, Qt::MetaModifier | Qt::AltModifier, 45, 0, 0),
        mapping, 7);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->keyCode, Keys::Code::k);
    EXPECT_EQ(k->flags, Flag::control | Flag::option);
    EXPECT_EQ(k->charactersIgnoringModifiers, "k");
    EXPECT_EQ(k->window, 7u);
    // Shift+1 is the key that types 1, whatever its shifted symbol.
    const auto one =
        QtLocalKeyMonitor::keyDown(QKeyEvent(QEvent::KeyPress, Qt::Key_Exclam,
                                             Qt::ShiftModifier | Qt::ControlModifier, 10, 0, 0),
                                   mapping, 0);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->keyCode, 18);
    EXPECT_EQ(one->flags, Flag::shift | Flag::command);
    // A modifier key alone is no key-down; neither is a key no home key stands for.
    EXPECT_FALSE(QtLocalKeyMonitor::keyDown(
        QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 50, 0, 0), mapping, 0));
    EXPECT_FALSE(QtLocalKeyMonitor::keyDown(
        QKeyEvent(QEvent::KeyPress, Qt::Key_VolumeUp, Qt::NoModifier, 20, 0, 0), mapping, 0));
    // Without the X key (a synthesized event), Qt's key says which it is.
    const auto synthesized = QtLocalKeyMonitor::keyDown(
        QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier), std::nullopt, 0);
    ASSERT_TRUE(synthesized);
    EXPECT_EQ(synthesized->keyCode, Keys::Code::space);
    EXPECT_EQ(synthesized->flags, Flag::command);
}

TEST_F(ProgramKeysTest, RecordingTakesTheTypedKeyBeforeTheWindowAndItsShortcuts) {
    openActive(Tab::shortcuts);
    QLineEdit* field = root().sidebar()->searchField()->edit();
    field->setFocus();
    EXPECT_FALSE(qtKeys().isFiltering());
    host().shortcuts().toggleRecording(HotKeyCenter::Slot::search, host().windowHandle()->winId());
    EXPECT_TRUE(qtKeys().isFiltering());

    // A plain 1 is refused, and the field with the keyboard never sees it.
    xPress(10, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(host().shortcuts().recording.get(), HotKeyCenter::Slot::search);
    EXPECT_EQ(host().shortcuts().warnings->count(HotKeyCenter::Slot::search), 1u);

    // Ctrl+1 is the General page's key: while recording it is the key recorded, and reaches
    // neither the window nor its shortcuts.
    xPress(10, Qt::Key_1, Qt::ControlModifier, QStringLiteral("1"));
    EXPECT_EQ(navigation().tab.get(), Tab::shortcuts);
    EXPECT_EQ(host().shortcuts().recording.get(), std::nullopt);
    EXPECT_EQ(model->prefs()->searchHotKey, (HotKey{18, HotKey::command, "1"}));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(qtKeys().isFiltering()) << "the monitor goes with the recording";

    // Through Qt's own delivery, shortcut check and all.
    host().shortcuts().toggleRecording(HotKeyCenter::Slot::search, host().windowHandle()->winId());
    pressKeys(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(navigation().tab.get(), Tab::shortcuts);
    EXPECT_EQ(model->prefs()->searchHotKey, (HotKey{19, HotKey::command, "2"}));

    // Without a recording the same keys reach the shortcuts again.
    pressKeys(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(navigation().tab.get(), Tab::general);
}

TEST_F(ProgramKeysTest, AWindowLosingTheKeyboardEndsTheRecording) {
    openActive(Tab::shortcuts);
    host().shortcuts().toggleRecording(HotKeyCenter::Slot::toggle, host().windowHandle()->winId());
    ASSERT_TRUE(host().shortcuts().observesWindow());
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.windowHandle()->requestActivate();
    QApplication::processEvents();
    if (QGuiApplication::focusWindow() == other.windowHandle()) {
        EXPECT_EQ(host().shortcuts().recording.get(), std::nullopt);
        EXPECT_FALSE(host().shortcuts().isMonitoring());
    } else {
        GTEST_SKIP() << "this platform did not move the keyboard";
    }
}

// docs/settings-window.png: the window on General with the sidebar's search finding options, in
// light and dark.
TEST_F(SettingsWindowTest, PictureOfTheWindow) {
    for (const bool dark : {false, true}) {
        display.setDarkAppearance(dark);
        window->open(Tab::general);
        root().sidebar()->setQuery(dark ? QString() : QStringLiteral("display"));
        QApplication::processEvents();
        EXPECT_TRUE(testing::keepPictureOnDesktop(
            host(), dark, 24, dark ? "settings-window-dark" : "settings-window"));
    }
}

TEST_F(SettingsWindowTest, TheThemePageShowsItsLastRowAtTheFirstSize) {
    openActive(Tab::theme);
    ASSERT_EQ(host().size(), QSize(900, 640));
    auto* page = host().findChild<ThemeTab*>();
    ASSERT_NE(page, nullptr);
    QWidget* viewport = page->parentWidget();
    ASSERT_NE(viewport, nullptr);
    // "Reset" and "Show on Screen" show without scrolling; the preview gave way for them.
    const QWidget* show = page->showButton();
    EXPECT_LE(show->mapTo(viewport, QPoint(0, show->height())).y(), viewport->height());
    EXPECT_GE(page->preview()->height(), ThemePage::minPreviewHeight);
}

// Every text a page shows, as a person or assistive technology meets it: labels, buttons,
// fields, pickers, tooltips and accessible names of what is on screen.
QStringList shownTexts(QWidget& root) {
    QStringList out;
    const auto add = [&](const QString& text) {
        if (!text.isEmpty()) {
            out << text;
        }
    };
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(&root)) {
            continue;
        }
        add(widget->toolTip());
        add(widget->accessibleName());
        add(widget->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            add(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(button->text());
        } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            add(field->placeholderText());
        } else if (auto* picker = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < picker->count(); ++i) {
                add(picker->itemText(i));
            }
        }
    }
    return out;
}

// On a desktop whose displays have no notch (the fixture's model has none), each page says what
// the program does here, in this desktop's words.
TEST_F(SettingsWindowTest, EveryPageSpeaksOfThisDesktop) {
    ASSERT_FALSE(ScreenPlacement::anyNotch(model->notchScreens().get()));
    const QString placement =
        "Preview: the strip top, at the screen's top edge, on Built-in or primary display";
    struct Case {
        Tab tab;
        // Texts the page shows (each contained in one of its texts).
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {Tab::general,
         {"Built-in or primary display", placement,
          "Opens on a laptop's built-in display. Without one (lid closed, or a desktop computer), "
          "it opens on the primary display.",
          "Opens at the top centre of the screen, under the top panel if there is one. Open it "
          "with the shortcut or the tray icon.",
          "Vuviduzo does not update itself here, so this choice downloads nothing"}},
        {Tab::theme, {"Reset", "Show on Screen"}},
        {Tab::shortcuts,
         {"Hold Ctrl alone for a second", "Needs the desktop’s accessibility support."}},
        {Tab::pins, {}},
        {Tab::actions,
         {"Your own commands: keys, a link, an app or a script.",
          "send keys you record, open a link or an app, or run a script you write."}},
        {Tab::features, {"Accessibility support"}},
        {Tab::about, {}},
    };
    // Words of the home platform, and the texts that spoke of a notch as if there were one.
    const QStringList foreign = {"⌘",
                                 "⌥",
                                 "⌃",
                                 "Dock",
                                 "menu bar",
                                 "menu-bar",
                                 "System Settings",
                                 "Privacy & Security",
                                 ".dmg",
                                 "macOS",
                                 "Finder",
                                 "Safari",
                                 "SF Symbol",
                                 "event tap",
                                 "Command key",
                                 "Allow Accessibility",
                                 "Needs Accessibility",
                                 "run a shortcut",
                                 "a shortcut or a script",
                                 "Turn On Accessibility Support",
                                 "notch",
                                 "Notch",
                                 "Not allowed",
                                 "you'll get the next release",
                                 "x-apple"};
    const QRegularExpression mac(QStringLiteral("\\bMac\\b"));
    openActive();
    for (const auto& c : cases) {
        navigation().select(c.tab);
        QApplication::processEvents();
        QWidget* page = root().findChild<SettingsTabView*>();
        ASSERT_NE(page, nullptr);
        const QStringList texts = shownTexts(*page);
        const std::string name = c.tab.title();
        for (const QString& wanted : c.shown) {
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const QString& t) { return t.contains(wanted); }))
                << name << " does not say: " << wanted.toStdString();
        }
        for (const QString& text : texts) {
            for (const QString& word : foreign) {
                EXPECT_FALSE(text.contains(word))
                    << name << " says “" << word.toStdString() << "”: " << text.toStdString();
            }
            EXPECT_FALSE(text.contains(mac)) << name << ": " << text.toStdString();
        }
    }
    // The switch that opens the strip from a notch is not offered with no notch to open from;
    // the stored choice stays for a display with one.
    navigation().select(Tab::general);
    QApplication::processEvents();
    auto* general = root().findChild<GeneralTab*>();
    ASSERT_NE(general, nullptr);
    ASSERT_TRUE(model->prefs()->hoverToOpen);
    EXPECT_FALSE(general->hoverBox()->isVisibleTo(general));
    EXPECT_FALSE(general->hoverSwitch()->isChecked());
}

// The search finds every page by the words it shows on this desktop: on one without a notch no
// keyword speaks of a notch or writes a key with another keyboard's glyph, and the pickers'
// choices are found as the page names them.
TEST_F(SettingsWindowTest, SearchKeywordsAreTheWordsOfThisDesktop) {
    ASSERT_FALSE(ScreenPlacement::anyNotch(model->notchScreens().get()));
    const Tab::DesktopWords here{false, [](std::string_view text) { return KeyNames::text(text); }};
    const std::vector<std::string> foreign = {"notch", "⌘", "⌥", "⌃", "⇧", "↩", "⎋", "⌫", "⌦", "⇥"};
    struct Case {
        Tab tab;
        // Keywords it must have, as the page shows them here.
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {Tab::general, {"Built-in or primary display", "Main display", "Update channel"}},
        {Tab::theme, {"Selection colour"}},
        {Tab::apps, {"Import Strip…"}},
        {Tab::shortcuts, {"Hold Ctrl", "Double-tap Ctrl", "Off"}},
        {Tab::pins, {"Pins for every app"}},
        {Tab::actions, {"Send Keystroke"}},
        {Tab::features, {"Accessibility support"}},
        {Tab::about, {"Check for Updates…"}},
    };
    ASSERT_EQ(cases.size(), Tab::allCases().size());
    for (const auto& c : cases) {
        const auto words = c.tab.searchTexts(here);
        for (const std::string& word : words) {
            for (const std::string& glyph : foreign) {
                EXPECT_EQ(Text::lowercased(word).find(glyph), std::string::npos)
                    << c.tab.title() << ": " << word;
            }
        }
        for (const std::string& wanted : c.shown) {
            EXPECT_NE(std::find(words.begin(), words.end(), wanted), words.end())
                << c.tab.title() << " lacks " << wanted;
        }
    }

    // The window's sidebar searches with those words: none for "notch", the cheat sheet's
    // triggers for the key this desktop names.
    openActive();
    SettingsSidebar& sidebar = *root().sidebar();
    sidebar.setQuery(QStringLiteral("notch"));
    EXPECT_TRUE(sidebar.list().isEmpty());
    sidebar.setQuery(QStringLiteral("ctrl"));
    EXPECT_EQ(sidebar.list().shown, std::vector<Tab>{Tab::shortcuts});
    EXPECT_EQ(sidebar.button(Tab::shortcuts)->matchesLine(), "Hold Ctrl, Double-tap Ctrl");

    // Every choice of the pages' pickers is a keyword, written as the picker shows it.
    for (const Tab tab : {Tab::general, Tab::theme, Tab::shortcuts}) {
        navigation().select(tab);
        QApplication::processEvents();
        QWidget* page = root().findChild<SettingsTabView*>();
        ASSERT_NE(page, nullptr);
        const auto words = tab.keywords(here);
        for (const QComboBox* picker : page->findChildren<QComboBox*>()) {
            // The page shown, not one the view let go of.
            if (!picker->isVisibleTo(page)) {
                continue;
            }
            for (int i = 0; i < picker->count(); ++i) {
                const std::string item = picker->itemText(i).toStdString();
                EXPECT_NE(std::find(words.begin(), words.end(), item), words.end())
                    << tab.title() << " does not find its choice " << item;
            }
        }
    }

    // A display with a notch brings its words back to the search.
    screens->setScreens({SimScreens::notchedLaptop()});
    loop.runPending();
    ASSERT_TRUE(ScreenPlacement::anyNotch(model->notchScreens().get()));
    sidebar.setQuery(QStringLiteral("notch"));
    EXPECT_EQ(sidebar.list().shown, std::vector<Tab>{Tab::general});
}

// A key recorded or a strip imported here carries no keyboard layout id of another system: the
// X layout is not read. An id an older file holds is still read, kept and warns of nothing.
TEST_F(SettingsWindowTest, KeysAreRecordedWithoutALayoutIdAndOldOnesStillRead) {
    const KeyboardLayout& layout = host().shortcuts().keyboardLayout();
    EXPECT_EQ(layout.currentLayoutID(), std::nullopt);
    EXPECT_EQ(layout.currentLayoutText(Keys::Code::q), "q") << "labels stay what the key types";

    const std::string old =
        R"({"keyCode":12,"label":"Q","layoutID":"com.apple.keylayout.US","modifiers":256,)"
        R"("viaEventTap":false})";
    const auto read = Keystroke::parse(old);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->layoutID(), "com.apple.keylayout.US");
    EXPECT_EQ(read->payload(), old) << "kept as it was";
    EXPECT_EQ(ActionEditor::keystrokeWarnings(old, layout.currentLayoutID()),
              std::vector<std::string>{ActionEditor::denylistWarning});
}

}  // namespace
}  // namespace vz::test
