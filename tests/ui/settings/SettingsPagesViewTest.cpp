#include <gtest/gtest.h>

<<<<<<< HEAD
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/LoginItemSettings.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"
#include "tests/core/settings/ShortcutSettingsFixture.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/settings/GeneralTab.hpp"
#include "ui/settings/SettingsKeyRecorder.hpp"
    == == ==
    =
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>

#include "core/accessibility/TreeMenuReader.hpp"
#include "core/base/Clock.hpp"
#include "core/meeting/MeetingModel.hpp"
#include "core/suggestions/UsageStore.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/settings/SettingsPagesFixture.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/AboutTab.hpp"
#include "ui/settings/FeatureToggle.hpp"
#include "ui/settings/FeaturesTab.hpp"
#include "ui/settings/InfoButton.hpp"
#include "ui/settings/PinsTab.hpp"
#include "ui/settings/SettingLabel.hpp"
        >>>>>>> issue - 44
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"
            < < < < < < < HEAD
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/ShortcutsTab.hpp"
#include "ui/settings/ThemeSceneView.hpp"
#include "ui/settings/ThemeTab.hpp"
        == == ==
    =
#include "ui/settings/SettingsStatusLine.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsSwitchRow.hpp"
#include "ui/settings/SettingsToolButton.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/SuggestionsSection.hpp"
        >>>>>>> issue - 44
#include "ui/settings/WindowStateView.hpp"

                    namespace vz::test {
    namespace {

<<<<<<< HEAD
    using Style = StripTheme::Style;

    // The home key codes of E and J.
    constexpr std::uint32_t keyE = 14;
    constexpr std::uint32_t keyJ = 38;

    // The pages over the strip model of the core fixture, with the login item of a home folder of
    // its own (this program does not run from ~/Applications, so it may not switch the item), the
    // fixture's clock and a display that a test can change.
    struct SettingsPagesTest : ShortcutSettingsFixture {
        testing::TempDir home;
        SimProcessEnvironment process;
        SimDisplaySettings display;
        std::unique_ptr<XdgAutostartEntry> entry;
        std::unique_ptr<LoginItemSettings> login;

        SettingsPagesTest() {
            testing::qtApp();
            process.home = home.path();
            entry = std::make_unique<XdgAutostartEntry>(
                PosixFileStore::shared(), home.path() + "/autostart", "/bin/vuviduzo");
            login = std::make_unique<LoginItemSettings>(
                LoginItemSettings::Dependencies{*entry, process, nullptr, nullptr});
        }
        SettingsPageContext context() { return {*model, *settings, *login, &display, &loop}; }
        void setPrefs(const std::function<void(StripPreferences&)>& edit) {
            StripPreferences prefs = model->prefs().get();
            edit(prefs);
            model->setPrefs(prefs);
        }
        // A page in a window of the given look and width, shown and laid out.
        template <typename Page>
        std::unique_ptr<QWidget> window(Page*& page, bool dark, int width, int height) {
            auto frame = std::make_unique<QWidget>();
            SettingsLook::apply(frame.get(), SettingsLook{dark, false});
            auto* layout = new QVBoxLayout(frame.get());
            layout->setContentsMargins(0, 0, 0, 0);
            page = new Page(context());
            layout->addWidget(page);
            frame->resize(width, height);
            frame->show();
            QApplication::processEvents();
            return frame;
        }
    };

    // ---- General ------------------------------------------------------------------------------

    TEST_F(SettingsPagesTest, GeneralControlsWriteThroughTheModelAndFollowWhatItPublishes) {
        GeneralTab* page = nullptr;
        auto frame = window(page, false, 640, 900);
        const QStringList headers = {"Startup", "Opening", "Hiding", "Turned off", "Updates"};
        for (int i = 0; i < headers.size(); ++i) {
            EXPECT_EQ(page->section(i)->header()->title(), headers[i]);
        }

        // The defaults as the help lines write them.
        EXPECT_EQ(page->leaveValue()->text(), "0.6 s");
        EXPECT_EQ(page->idleValue()->text(), "4 s");
        EXPECT_EQ(page->leaveLine()->text(),
                  "A strip opened by hovering hides 0.6 s after the pointer leaves it.");

        // The sliders write at once; a change made elsewhere moves them.
        page->leaveSlider()->setValue(9);
        EXPECT_DOUBLE_EQ(model->prefs()->leaveDelay(), 0.9);
        EXPECT_EQ(page->leaveValue()->text(), "0.9 s");
        page->idleSlider()->setValue(7);
        EXPECT_EQ(model->prefs()->hotKeyIdle(), 7);
        EXPECT_EQ(
            page->idleLine()->text(),
            "A strip opened with the shortcut hides after 7 s without use, or at once with Esc.");
        setPrefs([](StripPreferences& p) { p.setLeaveDelay(1.2); });
        EXPECT_EQ(page->leaveSlider()->value(), 12);
        EXPECT_EQ(page->leaveValue()->text(), "1.2 s");

        // The screen picker changes the preview's tag, its label and the help.
        page->screenPicker()->setCurrentIndex(2);
        EXPECT_EQ(model->prefs()->stripScreen, StripScreenChoice::mouse);
        EXPECT_EQ(page->placement()->scene().tag, "Display with the pointer");
        EXPECT_EQ(page->screenHelp()->text(), "Opens on the display the pointer is on.");
        EXPECT_EQ(page->placement()->accessibleName(),
                  "Preview: the strip top, under the menu bar, on Display with the pointer");

        // At the bottom the hover switch shows off and is disabled; the stored choice stays and
        // shows again at the top.
        ASSERT_TRUE(model->prefs()->hoverToOpen);
        EXPECT_TRUE(page->hoverSwitch()->isChecked());
        page->positionPicker()->setCurrentIndex(1);
        EXPECT_EQ(model->prefs()->stripPosition, StripPosition::bottom);
        EXPECT_FALSE(page->hoverSwitch()->isChecked());
        EXPECT_FALSE(page->hoverSwitch()->isEnabled());
        EXPECT_TRUE(model->prefs()->hoverToOpen);
        EXPECT_EQ(page->placement()->scene().position, StripPosition::bottom);
        EXPECT_EQ(
            page->hoverNote()->text(),
            "Works only with the strip at the top, not at the bottom. Your choice is kept for "
            "when you move it back.");
        page->positionPicker()->setCurrentIndex(0);
        EXPECT_TRUE(page->hoverSwitch()->isChecked());
        EXPECT_TRUE(page->hoverSwitch()->isEnabled());
        page->hoverSwitch()->click();
        EXPECT_FALSE(model->prefs()->hoverToOpen);

        page->channelPicker()->setCurrentIndex(1);
        EXPECT_EQ(model->prefs()->updateChannel, UpdateChannel::beta);
    }

    TEST_F(SettingsPagesTest, GeneralListsSwitchedOffAppsByBundleIDAndTurnsThemOn) {
        GeneralTab* page = nullptr;
        auto frame = window(page, false, 640, 900);
        EXPECT_FALSE(page->snoozeRow()->isVisibleTo(page));
        EXPECT_TRUE(page->noOffApps()->isVisibleTo(page));
        EXPECT_TRUE(page->offAppRows().empty());

        StripPause pause;
        pause.offApps = {"com.b.app", "com.a.app"};
        pause.snoozedUntil = loop.now() + 600;
        model->setPause(pause);
        EXPECT_TRUE(page->snoozeRow()->isVisibleTo(page));
        EXPECT_TRUE(page->snoozeTitle()->text().startsWith("Snoozed until "));
        EXPECT_FALSE(page->noOffApps()->isVisibleTo(page));
        EXPECT_TRUE(page->offAppsTitle()->isVisibleTo(page));
        ASSERT_EQ(page->offAppRows().size(), 2u);
        // Not installed here: listed by bundle id, in bundle id order.
        EXPECT_EQ(page->offAppRows()[0].name->text(), "com.a.app");
        EXPECT_EQ(page->offAppRows()[1].name->text(), "com.b.app");
        EXPECT_EQ(page->offAppRows()[0].turnOn->accessibleName(), "Turn On for com.a.app");

        page->offAppRows()[0].turnOn->click();
        EXPECT_EQ(model->pause()->offApps, std::set<std::string>{"com.b.app"});
        ASSERT_EQ(page->offAppRows().size(), 1u);
        EXPECT_EQ(page->offAppRows()[0].bundleID, "com.b.app");
        QApplication::processEvents();  // the old rows go

        page->resumeButton()->click();
        EXPECT_FALSE(model->pause()->snoozedUntil.has_value());
        EXPECT_FALSE(page->snoozeRow()->isVisibleTo(page));

        // An expired snooze shows no row.
        pause.snoozedUntil = loop.now() - 1;
        model->setPause(pause);
        EXPECT_FALSE(page->snoozeRow()->isVisibleTo(page));
    }

    TEST_F(SettingsPagesTest, GeneralStartupRowsForACopyThatMayNotSwitchTheLoginItem) {
        ASSERT_FALSE(login->canToggle());
        GeneralTab* page = nullptr;
        auto frame = window(page, false, 640, 900);
        EXPECT_FALSE(page->loginSwitch()->isEnabled());
        EXPECT_FALSE(page->loginSwitch()->isChecked());
        EXPECT_EQ(page->loginExplanation()->text(),
                  "Move Vuviduzo to ~/Applications to enable login startup.");
        EXPECT_TRUE(page->whyButton()->isVisibleTo(page));
        EXPECT_FALSE(page->whyText()->isVisibleTo(page)) << "collapsed at first";
        page->whyButton()->click();
        EXPECT_TRUE(page->whyText()->isVisibleTo(page));
        EXPECT_FALSE(page->staleRow()->isVisibleTo(page));
        EXPECT_FALSE(page->loginError()->isVisibleTo(page));

        // An earlier copy's item is on: shown on, and offered to be turned off.
        ASSERT_TRUE(entry->registerItem().has_value());
        login->refresh();
        EXPECT_TRUE(page->loginSwitch()->isChecked());
        EXPECT_TRUE(page->staleRow()->isVisibleTo(page));
        page->turnOffButton()->click();
        EXPECT_EQ(login->status.get(), LoginItemStatus::notRegistered);
        EXPECT_FALSE(page->staleRow()->isVisibleTo(page));
        EXPECT_FALSE(page->loginSwitch()->isChecked());
    }

    TEST_F(SettingsPagesTest, GeneralPagePictures) {
        StripPause pause;
        pause.offApps = {"org.kde.kate", "org.gnome.gedit"};
        model->setPause(pause);
        for (const bool dark : {false, true}) {
            GeneralTab* page = nullptr;
            auto frame = window(page, dark, 640, 1040);
            EXPECT_TRUE(testing::keepPictureOnDesktop(
                *frame, dark, 24, dark ? "settings-general-dark" : "settings-general"));
        }
    }

    // ---- Theme --------------------------------------------------------------------------------

    TEST_F(SettingsPagesTest, ThemeSizesFollowTheMeasuredWidth) {
        ThemeTab* page = nullptr;
        auto frame = window(page, false, 560, 760);
        EXPECT_EQ(page->available(), 560);
        EXPECT_EQ(page->cards()[0]->scene()->scene().size, (Size{116, 70}));
        EXPECT_EQ(page->preview()->size(), QSize(496, 164));
        EXPECT_EQ(page->preview()->scene().scale, 0.5);

        frame->resize(2000, 900);
        QApplication::processEvents();
        EXPECT_EQ(page->pageLayout().width, 1600);
        EXPECT_EQ(page->cards()[3]->scene()->scene().size, (Size{392, 110}));
        EXPECT_EQ(page->preview()->size(), QSize(1600, 240));
        EXPECT_DOUBLE_EQ(page->preview()->scene().scale, 240 * 0.5 / 164);
        // Four cards and three gaps of 10 across the content.
        EXPECT_EQ(page->cards()[3]->geometry().right() - page->cards()[0]->geometry().left() + 1,
                  4 * 392 + 30 + 6);
    }

    TEST_F(SettingsPagesTest, ThemeChoicesWriteTheThemeAndCloseWhatTheyOverrule) {
        ThemeTab* page = nullptr;
        auto frame = window(page, false, 640, 760);
        EXPECT_TRUE(page->cards()[1]->isSelected());
        EXPECT_FALSE(page->resetButton()->isEnabled());
        // Windows here draw no glass: the tints stay closed and the note says why.
        EXPECT_FALSE(page->swatchBox()->isEnabled());
        EXPECT_EQ(page->note()->text(),
                  "This desktop draws no glass, so the strip stays solid here.");

        page->cards()[0]->click();
        EXPECT_EQ(model->prefs()->theme.style, Style::clearGlass);
        EXPECT_TRUE(page->cards()[0]->isSelected());
        EXPECT_FALSE(page->cards()[1]->isSelected());
        EXPECT_FALSE(page->appearance()->isEnabled());
        EXPECT_EQ(page->appearance()->toolTip(), "Clear glass is always dark.");
        EXPECT_TRUE(page->resetButton()->isEnabled());

        // A tint chosen while closed elsewhere stays chosen; every card pictures it.
        setPrefs([](StripPreferences& p) { p.theme.glassTint = StripTheme::GlassTint::none; });
        EXPECT_TRUE(page->swatches()[2]->isSelected());
        for (ThemeStyleCard* card : page->cards()) {
            EXPECT_EQ(card->scene()->scene().theme.glassTint, StripTheme::GlassTint::none);
            EXPECT_EQ(card->scene()->scene().theme.style, card->style());
        }
        EXPECT_EQ(page->preview()->scene().theme, model->prefs()->theme);

        page->selection()->setCurrentIndex(1);
        EXPECT_EQ(model->prefs()->theme.selection, StripTheme::SelectionColor::system);

        // Choosing what is chosen saves nothing.
        const auto writes = defaults.writes();
        page->cards()[0]->click();
        EXPECT_EQ(defaults.writes(), writes);

        page->resetButton()->click();
        EXPECT_EQ(model->prefs()->theme, StripTheme::defaultTheme());
        EXPECT_FALSE(page->resetButton()->isEnabled());
        EXPECT_TRUE(page->appearance()->isEnabled());

        int shown = 0;
        model->onShowOnScreen = [&] { ++shown; };
        page->showButton()->click();
        EXPECT_EQ(shown, 1);
    }

    TEST_F(SettingsPagesTest, ThemeOnASystemWithGlassFollowsIncreaseContrast) {
        auto frame = std::make_unique<QWidget>();
        SettingsLook::apply(frame.get(), SettingsLook{});
        auto* page = new ThemeTab(context(), true, frame.get());
        frame->resize(640, 760);
        page->resize(640, 760);
        frame->show();
        EXPECT_TRUE(page->swatchBox()->isEnabled());
        EXPECT_EQ(page->note()->text(),
                  "Reduce Transparency and Increase Contrast always win over the theme.");
        display.setIncreaseContrast(true);
        // The window takes the new look, which redraws the page.
        SettingsLook::apply(frame.get(), SettingsLook{false, true});
        EXPECT_FALSE(page->selection()->isEnabled());
        EXPECT_EQ(page->selection()->toolTip(), "Set by Increase Contrast.");
        EXPECT_FALSE(page->swatchBox()->isEnabled());
        EXPECT_EQ(
            page->note()->text(),
            "Set by Accessibility: Reduce Transparency or Increase Contrast is on, so the strip "
            "stays solid.");
    }

    TEST_F(SettingsPagesTest, ThemePagePictures) {
        for (const bool dark : {false, true}) {
            ThemeTab* page = nullptr;
            auto frame = window(page, dark, 640, 700);
            frame->resize(640, page->sizeHint().height());
            QApplication::processEvents();
            EXPECT_TRUE(testing::keepPictureOnDesktop(
                *frame, dark, 24, dark ? "settings-theme-dark" : "settings-theme"));
        }
    }

    // ---- Shortcuts ----------------------------------------------------------------------------

    TEST_F(SettingsPagesTest, ShortcutsCommandsShowTheirScopeKeysAndTheCount) {
        ShortcutsTab* page = nullptr;
        auto frame = window(page, false, 640, 900);
        EXPECT_TRUE(page->emptyState()->isVisibleTo(page));
        EXPECT_EQ(page->emptyState()->title(), "No commands yet");
        EXPECT_TRUE(page->commandsSection()->footer()->text().endsWith(" 0 of 32 used."));

        PinStore pins;
        pins.globalPins = {{"File", "Export as PDF…"}};
        pins.appPins["org.example.gone"] = {{"Edit", "Find"}};
        model->setPins(pins);
        EXPECT_FALSE(page->emptyState()->isVisibleTo(page));
        ASSERT_EQ(page->commandRows().size(), 2u);
        const auto& everywhere = page->commandRows()[0];
        EXPECT_EQ(everywhere.name->text(), "Export as PDF…");
        EXPECT_EQ(everywhere.scope->text(), "Everywhere");
        EXPECT_EQ(page->commandRows()[1].scope->text(), "org.example.gone");
        EXPECT_EQ(everywhere.recorder->face(), "None");
        EXPECT_FALSE(everywhere.clear->isVisibleTo(page));

        const HotKey key{keyE, HotKey::command | HotKey::shift, "E"};
        ASSERT_FALSE(model->setButtonHotKey(key, everywhere.candidate.target).has_value());
        EXPECT_EQ(page->commandRows()[0].recorder->face(), "Ctrl+Shift+E");
        EXPECT_TRUE(page->commandRows()[0].clear->isVisibleTo(page));
        EXPECT_TRUE(page->commandsSection()->footer()->text().endsWith(" 1 of 32 used."));
        EXPECT_EQ(page->commandRows()[0].clear->accessibleName(),
                  "Clear shortcut for Export as PDF…");

        page->commandRows()[0].clear->click();
        EXPECT_FALSE(model->buttonHotKeys()->hotKey(everywhere.candidate.target).has_value());
        EXPECT_TRUE(page->commandsSection()->footer()->text().endsWith(" 0 of 32 used."));
        EXPECT_FALSE(page->commandRows()[0].clear->isVisibleTo(page));
    }

    TEST_F(SettingsPagesTest, ShortcutsRestoreDefaultsAndTheCheatSheetHelp) {
        ShortcutsTab* page = nullptr;
        auto frame = window(page, false, 640, 900);
        EXPECT_FALSE(page->restoreButton()->isEnabled());
        EXPECT_EQ(page->keysSection()->footer()->text(),
                  "Click a shortcut, then type a new one with Ctrl, Alt or Super. Esc cancels. "
                  "Vuviduzo's shortcuts are paused while you type.");

        // Another label or extra bits on the default key still count as the default.
        setPrefs([](StripPreferences& p) { p.hotKey.keyLabel = "space"; });
        EXPECT_FALSE(page->restoreButton()->isEnabled());
        setPrefs([](StripPreferences& p) {
            p.hotKey = HotKey{keyJ, HotKey::command | HotKey::option, "J"};
        });
        EXPECT_TRUE(page->restoreButton()->isEnabled());
        EXPECT_EQ(page->slotRecorder(HotKeyCenter::Slot::toggle)->face(), "Ctrl+Alt+J");
        page->restoreButton()->click();
        EXPECT_FALSE(page->restoreButton()->isEnabled());
        EXPECT_EQ(model->prefs()->hotKey.keyCode, HotKey::defaultHotKey().keyCode);

        EXPECT_EQ(page->cheatSheetPicker()->itemText(0), "Hold Ctrl");
        page->cheatSheetPicker()->setCurrentIndex(2);
        EXPECT_EQ(model->prefs()->cheatSheetTrigger, CheatSheetTriggerMode::off);
        EXPECT_EQ(page->cheatSheetHelp()->text(),
                  "The cheat sheet is off. Vuviduzo does not watch the Ctrl key.");

        // Leaving the page ends a recording.
        page->slotRecorder(HotKeyCenter::Slot::search)->click();
        EXPECT_TRUE(settings->recording.get().has_value());
        page->hide();
        EXPECT_FALSE(settings->recording.get().has_value());
    }

    TEST_F(SettingsPagesTest, ShortcutsPagePictures) {
        PinStore pins;
        pins.globalPins = {{"File", "Export as PDF…"}, {"View", "Show Sidebar"}};
        model->setPins(pins);
        const HotKey key{keyE, HotKey::command | HotKey::shift, "E"};
        model->setButtonHotKey(key, ButtonTarget::menu(std::nullopt, {"File", "Export as PDF…"}));
        for (const bool dark : {false, true}) {
            ShortcutsTab* page = nullptr;
            auto frame = window(page, dark, 640, 820);
            EXPECT_TRUE(testing::keepPictureOnDesktop(
                *frame, dark, 24, dark ? "settings-shortcuts-dark" : "settings-shortcuts"));
=======
    using Path = PinStore::Path;

    QStringList actionsOf(QWidget* row) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(row);
        if (access == nullptr || access->actionInterface() == nullptr) {
            return {};
        }
        return access->actionInterface()->actionNames();
    }

    void act(QWidget* row, const QString& name) {
        QAccessible::queryAccessibleInterface(row)->actionInterface()->doAction(name);
    }

    struct SettingsPagesViewTest : SettingsPagesFixture {
        int searches = 0;
        int tours = 0;

        SettingsPagesViewTest() { testing::qtApp(); }

        SettingsPageServices services() {
            SettingsPageServices s;
            s.alerts = &alerts;
            s.loop = &loop;
            s.searchMenus = [this] { ++searches; };
            s.showOnboarding = [this] { ++tours; };
            return s;
        }
        // Shows a page at a width, as tall as its sections need, and lets deferred deletions run.
        static void present(SettingsPage& page, bool dark = false, int width = 640) {
            SettingsLook::apply(&page, SettingsLook{dark, false});
            page.resize(width, 400);
            page.show();
            QApplication::processEvents();
            settle(page, width);
        }
        static void settle(SettingsPage& page, int width) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            page.resize(width, page.column()->sizeHint().height() + 2);
            QApplication::processEvents();
        }
        static std::vector<QString> positions(const std::vector<PinRow*>& rows) {
            std::vector<QString> out;
            for (PinRow* row : rows) {
                out.push_back(row->position()->text());
            }
            return out;
        }
    };

    // ---- Pins
    // ---------------------------------------------------------------------------------------

    TEST_F(SettingsPagesViewTest, PinArrowsAndActionsMoveThePinInTheStoreAndOnThePage) {
        PinStore pins;
        pins.globalPins = {{"View", "Show Ruler"}, {"Insert", "Table"}, {"File", "Export…"}};
        model->setPins(pins);
        PinsTab page(*model, services());
        present(page);

        auto rows = page.rows(std::nullopt);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(positions(rows), (std::vector<QString>{"1", "2", "3"}));
        EXPECT_FALSE(rows[0]->up()->isEnabled());
        EXPECT_TRUE(rows[0]->down()->isEnabled());
        EXPECT_FALSE(rows[2]->down()->isEnabled());
        EXPECT_EQ(actionsOf(rows[0]), QStringList{"Move Down"});
        EXPECT_EQ(actionsOf(rows[1]), (QStringList{"Move Up", "Move Down"}));
        EXPECT_EQ(actionsOf(rows[2]), QStringList{"Move Up"});
        EXPECT_EQ(rows[0]->up()->toolTip(), "Move Up");

        // The first row's down arrow: it becomes row 2, in the store and on the page.
        PinRow* ruler = rows[0];
        ruler->down()->click();
        EXPECT_EQ(
            model->pins()->globalPins,
            (std::vector<Path>{{"Insert", "Table"}, {"View", "Show Ruler"}, {"File", "Export…"}}));
        rows = page.rows(std::nullopt);
        EXPECT_EQ(rows[1], ruler) << "the rows move, they are not made again";
        EXPECT_EQ(positions(rows), (std::vector<QString>{"1", "2", "3"}));
        EXPECT_EQ(actionsOf(ruler), (QStringList{"Move Up", "Move Down"}));

        // The last row's named action moves it up.
        act(rows[2], "Move Up");
        EXPECT_EQ(model->pins()->globalPins.back(), (Path{"View", "Show Ruler"}));
        model->persistence().flush();
        EXPECT_GT(defaults.writesOf("globalPins") + defaults.writesOf("appPins"), 0);
    }

    TEST_F(SettingsPagesViewTest, RemovingTheLastPinsLeavesTheEmptyStateWithTheSearchKey) {
        PinStore pins;
        pins.globalPins = {{"View", "Show Ruler"}};
        pins.appPins = {{"org.zeta", {{"Format", "Bold"}}}, {"com.alpha", {{"Edit", "Find"}}}};
        model->setPins(pins);
        PinsTab page(*model, services());
        present(page);

        auto sections = page.pinSections();
        ASSERT_EQ(sections.size(), 3u);
        EXPECT_EQ(sections[1]->header()->title(), "Pins for com.alpha");
        EXPECT_EQ(sections[2]->header()->title(), "Pins for org.zeta");
        EXPECT_EQ(sections[0]->footer()->text(),
                  "Drag or use the arrows to reorder. The first pin takes place 1 on the strip.");
        EXPECT_EQ(page.emptyState(), nullptr);

        page.rows("com.alpha").front()->remove()->click();
        EXPECT_TRUE(model->pins()->appPins.find("com.alpha") == model->pins()->appPins.end());
        settle(page, 640);
        EXPECT_EQ(page.pinSections().size(), 2u) << "the app's section went with its last pin";
        page.rows("org.zeta").front()->remove()->click();
        page.rows(std::nullopt).front()->remove()->click();
        EXPECT_TRUE(model->pins()->globalPins.empty());
        settle(page, 640);

        WindowStateView* empty = page.emptyState();
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->title(), "No pins yet");
        const QString key = QtText::toQString(KeyNames::combination(model->prefs()->searchHotKey));
        EXPECT_TRUE(empty->detail().contains("(" + key + ")")) << empty->detail().toStdString();
        ASSERT_EQ(empty->actionTitles().size(), 1);
        SettingsPushButton* search = empty->button(empty->actionTitles().front());
        EXPECT_TRUE(search->isEnabled());
        EXPECT_EQ(search->text(), "Search Editor’s Menus…");
        search->click();
        EXPECT_EQ(searches, 1);

        // A new search key shows at once; with no app in front the button is disabled.
        setPrefs([](StripPreferences& p) {
            p.searchHotKey.modifiers = HotKey::command | HotKey::shift;
            p.searchHotKey.keyLabel = "K";
        });
        EXPECT_TRUE(page.emptyState()->detail().contains("(Ctrl+Shift+K)"));
        model->forgetProcess(editorPid);
        settle(page, 640);
        search = page.emptyState()->button("Search Menus…");
        ASSERT_NE(search, nullptr);
        EXPECT_FALSE(search->isEnabled());
    }

    TEST_F(SettingsPagesViewTest, RemovedDefaultCommandsFollowTheEmptyStateAndComeBackWithRestore) {
        PinStore pins;
        pins.hiddenPresets = {{"com.unknown.app", {{"File", "Save"}}}};
        model->setPins(pins);
        PinsTab page(*model, services());
        present(page);

        EXPECT_NE(page.emptyState(), nullptr);
        ASSERT_NE(page.removedSection(), nullptr);
        ASSERT_EQ(page.removedRows().size(), 1u);
        SettingsActionRow* row = page.removedRows().front();
        EXPECT_EQ(actionsOf(row), QStringList{"Restore"});
        EXPECT_TRUE(row->accessibleName().contains("com.unknown.app")) << "named by its identifier";
        act(row, "Restore");
        EXPECT_TRUE(model->pins()->hiddenPresets.empty());
        settle(page, 640);
        EXPECT_EQ(page.removedSection(), nullptr);
    }

    // ---- Features & Access
    // ---------------------------------------------------------------------------

    struct FeaturesOnDesktopTest : SettingsPagesViewTest {
        std::shared_ptr<SimAccessibility> accessibility =
            std::make_shared<SimAccessibility>(desktop);

        FeaturesOnDesktopTest() {
            auto deps = dependencies();
            deps.reader = std::make_shared<TreeMenuReader<LiveAXSource> >(
                accessibility, std::make_shared<SimRunningApplications>(desktop), loop,
                SystemClock::shared());
            deps.accessibility = accessibility;
            model.reset();
            makeModel(std::move(deps));
        }
    };

    TEST_F(FeaturesOnDesktopTest, AccessIsShownAsTheAccessibilityStandInReportsIt) {
        desktop->setTrusted(false);
        FeaturesTab page(*model, services());
        present(page);
        EXPECT_EQ(page.permission()->text(), "Not allowed");
        EXPECT_EQ(page.permission()->role(), WindowPalette::Role::warning);
        EXPECT_TRUE(model->trustTimerRunning());

        page.openSettings()->click();
        EXPECT_EQ(desktop->promptCount(), 1) << "asking is what turns access on here";

        // Granted meanwhile: the model's next check shows it without any action on the page.
        desktop->setTrusted(true);
        loop.advance(StripModel::trustInterval);
        EXPECT_EQ(page.permission()->text(), "Allowed");
        EXPECT_EQ(page.permission()->symbol(), "checkmark.circle.fill");
        EXPECT_FALSE(model->trustTimerRunning());
    }

    TEST_F(SettingsPagesViewTest,
           BrowserMeetingsFollowMeetingModeAndChromesRefusalShowsOnlyWhileOn) {
        setPrefs([](StripPreferences& p) {
            p.meetingMode = false;
            p.browserMeetings = true;
        });
        FeaturesTab page(*model, services());
        present(page);
        FeatureToggle* browser = page.browserMeetings();
        EXPECT_FALSE(browser->isEnabled());
        EXPECT_TRUE(browser->control()->isChecked()) << "the stored value stays shown";

        page.toggles()[2]->control()->click();  // Meeting mode
        EXPECT_TRUE(model->prefs()->meetingMode);
        EXPECT_TRUE(browser->isEnabled());
        EXPECT_TRUE(model->prefs()->browserMeetings);

        // Three help lines, all shown in order; the info button holds the first.
        ASSERT_EQ(browser->helpLines().size(), 3u);
        EXPECT_EQ(browser->helpLines()[0]->text(),
                  "Google Meet and Microsoft Teams calls get the same commands. Off by default.");
        EXPECT_TRUE(browser->helpLines()[2]->isVisible());
        EXPECT_EQ(browser->label()->info()->help(), browser->helpLines()[0]->text());

        EXPECT_FALSE(page.chromeNote()->isVisible());
        model->meeting()->chromeDenied.set(true);
        EXPECT_TRUE(page.chromeNote()->isVisible());
        browser->control()->click();
        EXPECT_FALSE(model->prefs()->browserMeetings);
        EXPECT_TRUE(model->meeting()->chromeDenied.get());
        EXPECT_FALSE(page.chromeNote()->isVisible()) << "browser meetings off: no warning";

        EXPECT_FALSE(page.detailsContent()->isVisible());
        page.detailsButton()->click();
        EXPECT_TRUE(page.detailsContent()->isVisible());
    }

    TEST_F(SettingsPagesViewTest, SuggestionSwitchesAskToClearOnlyWhenBothGoOffWithACountedLog) {
        recordRun("com.example.editor", "Edit", "Find");
        FeaturesTab page(*model, services());
        present(page);
        SuggestionsSection* section = page.suggestions();

        section->suggestions()->control()->click();
        loop.runPending();
        EXPECT_TRUE(alerts.asked.empty()) << "tips still on";
        EXPECT_FALSE(section->autoAdd()->isEnabled());
        EXPECT_FALSE(section->autoAdd()->control()->isChecked());

        section->tips()->control()->click();
        EXPECT_TRUE(alerts.asked.empty()) << "only once the change has ended";
        EXPECT_FALSE(section->tips()->control()->isChecked());
        loop.runPending();
        EXPECT_EQ(alerts.messages(), std::vector<std::string>{"Clear usage data too?"});
        alerts.answerLast(Alert::firstButton);
        EXPECT_FALSE(center->log.isEmpty());

        section->clearButton()->click();
        EXPECT_EQ(alerts.messages().back(), "Clear usage data?");
    }

    TEST_F(SettingsPagesViewTest, RemovingANeverSuggestedCommandTakesItsRowAwayAndSavesTheState) {
        refuse("com.example.editor", {"Format", "Bold"});
        refuse("com.example.gone", {});
        FeaturesTab page(*model, services());
        present(page);
        auto rows = page.suggestions()->neverRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(actionsOf(rows[0]), QStringList{"Remove"});
        auto* remove = rows[1]->findChild<SettingsPushButton*>();
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->accessibleName(), "Remove “” from never suggested");
        EXPECT_EQ(remove->toolTip(), "Vuviduzo may suggest this command again");
        EXPECT_TRUE(rows[1]->accessibleName().endsWith("Never suggested · com.example.gone"));

        remove->click();
        act(page.suggestions()->neverRows().front(), "Remove");
        EXPECT_TRUE(page.suggestions()->neverRows().empty());
        model->persistence().flush();
        EXPECT_TRUE(UsageStore::loadState(defaults).never.empty());
        EXPECT_GT(defaults.writesOf(UsageStore::stateKey), 0);
    }

    // ---- About
    // ---------------------------------------------------------------------------------------

    TEST_F(SettingsPagesViewTest, AboutShowsTheVersionTheBadgeAndTheWelcomeButton) {
        SimProcessEnvironment process;
        process.info = {{"CFBundleShortVersionString", "2.1 BETA 3"}, {"CFBundleVersion", "57"}};
        auto with = services();
        with.process = &process;
        AboutTab page(with);
        present(page);
        EXPECT_EQ(page.versionLine()->text(), "Version 2.1 BETA 3 (57)");
        ASSERT_NE(page.betaBadge(), nullptr);
        EXPECT_EQ(page.betaBadge()->accessibleName(), "Beta build");
        EXPECT_EQ(page.privacyText(), "Menus are read on this Mac only.");
        ASSERT_NE(page.notice(), nullptr) << "updates are off without an updater";
        EXPECT_EQ(page.autoCheckRow(), nullptr);
        EXPECT_EQ(page.checkButton(), nullptr);
        page.welcomeButton()->click();
        EXPECT_EQ(tours, 1);

        process.info = {{"CFBundleShortVersionString", "2.1"}};
        AboutTab plain(with);
        EXPECT_EQ(plain.betaBadge(), nullptr);
        EXPECT_EQ(plain.versionLine()->text(), "Version 2.1");
    }

    // ---- Pictures
    // ------------------------------------------------------------------------------------

    // docs/settings-pins.png, settings-features.png (and -dark), settings-about.png.
    TEST_F(SettingsPagesViewTest, PicturesOfThePages) {
        PinStore pins;
        pins.globalPins = {{"View", "Show Ruler"}, {"Insert", "Table"}, {"File", "Export as PDF…"}};
        pins.appPins = {{"com.example.editor", {{"Format", "Font", "Bold"}, {"Edit", "Find…"}}}};
        pins.hiddenPresets = {{"com.example.viewer", {{"View", "Actual Size"}}}};
        model->setPins(pins);
        {
            PinsTab page(*model, services());
            present(page);
            EXPECT_TRUE(testing::keepPictureOnDesktop(page, false, 16, "settings-pins"));
        }
        recordRun("com.example.editor", "Edit", "Find");
        refuse("com.example.editor", {"Format", "Bold"});
        model->meeting()->chromeDenied.set(true);
        setPrefs([](StripPreferences& p) { p.browserMeetings = true; });
        model->meeting()->chromeDenied.set(true);
        reader->trusted = false;
        for (const bool dark : {false, true}) {
            FeaturesTab page(*model, services());
            present(page, dark);
            EXPECT_TRUE(testing::keepPictureOnDesktop(
                page, dark, 16, dark ? "settings-features-dark" : "settings-features"));
        }
        {
            SimProcessEnvironment process;
            process.info = {{"CFBundleShortVersionString", "0.1.0"}, {"CFBundleVersion", "0.1.0"}};
            auto with = services();
            with.process = &process;
            AboutTab page(with);
            present(page);
            EXPECT_TRUE(testing::keepPictureOnDesktop(page, false, 16, "settings-about"));
>>>>>>> issue-44
        }
    }

    }  // namespace
}  // namespace vz::test
