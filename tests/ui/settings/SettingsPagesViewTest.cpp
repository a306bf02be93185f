/*
 * Checks the General, Theme and Shortcuts settings pages against the strip model of
 * ShortcutSettingsFixture. The fixture adds a temporary home, a simulated process environment and
 * display settings, and a LoginItemSettings over an XDG autostart entry in that home; context()
 * bundles these for each page constructor. window() hosts a page in a frame with a chosen look and
 * size, so geometry is real. Tests either change the model, screens or preferences, run the
 * pending loop work and check that the page follows, or drive the page's controls and check the
 * model. Each page also keeps light and dark pictures.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/settings/LoginItemSettings.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "platform/sim/SimScreens.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"
#include "tests/core/settings/ShortcutSettingsFixture.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/settings/GeneralTab.hpp"
#include "ui/settings/SettingsDisclosure.hpp"
#include "ui/settings/SettingsKeyRecorder.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/ShortcutsTab.hpp"
#include "ui/settings/ThemeSceneView.hpp"
#include "ui/settings/ThemeTab.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz::test {
namespace {

using Style = StripTheme::Style;

// The home key codes of E and J.
constexpr std::uint32_t keyE = 14;
// Used to set a toggle key that differs from the default.
constexpr std::uint32_t keyJ = 38;

// The pages over the strip model of the core fixture, with the login item of a home folder of
// its own (this copy does not run from an installed bin folder, so it may not switch the item), the
// fixture's clock and a display that a test can change.
struct SettingsPagesTest : ShortcutSettingsFixture {
    // process.home points here, so the autostart entry and the install check both work inside this
    // folder.
    testing::TempDir home;
    SimProcessEnvironment process;
    SimDisplaySettings display;
    // Both are held by pointer so a test can rebuild them with another bundle path; login is built
    // over *entry, so it must be reset before entry is replaced.
    std::unique_ptr<XdgAutostartEntry> entry;
    std::unique_ptr<LoginItemSettings> login;

    SettingsPagesTest() {
        testing::qtApp();
        process.home = home.path();
        // The entry names an executable outside the temporary home's bin folders.
        entry = std::make_unique<XdgAutostartEntry>(PosixFileStore::shared(),
                                                    home.path() + "/autostart", "/bin/vuviduzo");
        login = std::make_unique<LoginItemSettings>(
            LoginItemSettings::Dependencies{*entry, process, nullptr, nullptr});
    }
    // Built anew for each page; the display and loop are passed by pointer, the rest by reference.
    SettingsPageContext context() { return {*model, *settings, *login, &display, &loop}; }
    // Copies the current preferences, edits the copy and writes the whole of it back, like a
    // change made somewhere other than the page.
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
        // Zero margins give the page the frame's full width; the Theme test relies on this when it
        // expects 560 available.
        layout->setContentsMargins(0, 0, 0, 0);
        page = new Page(context());
        layout->addWidget(page);
        frame->resize(width, height);
        frame->show();
        // Flushes the show and layout work so sizes and visibility are final before any check.
        QApplication::processEvents();
        return frame;
    }
};

// ---- General ------------------------------------------------------------------------------

TEST_F(SettingsPagesTest, GeneralControlsWriteThroughTheModelAndFollowWhatItPublishes) {
    // A laptop with a notch: the strip may open from it.
    screens->setScreens({SimScreens::notchedLaptop()});
    // Runs the work the screen change queued, so the page already knows about the notch when it is
    // built.
    loop.runPending();
    GeneralTab* page = nullptr;
    auto frame = window(page, false, 640, 900);
    // Sections must come in this order, since they are looked up by index.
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
    EXPECT_EQ(page->idleLine()->text(),
              "A strip opened with the shortcut hides after 7 s without use, or at once with Esc.");
    // A preference of 1.2 s written elsewhere moves the slider to 12.
    setPrefs([](StripPreferences& p) { p.setLeaveDelay(1.2); });
    EXPECT_EQ(page->leaveSlider()->value(), 12);
    EXPECT_EQ(page->leaveValue()->text(), "1.2 s");

    // The screen picker changes the preview's tag, its label and the help.
    page->screenPicker()->setCurrentIndex(2);
    EXPECT_EQ(model->prefs()->stripScreen, StripScreenChoice::mouse);
    EXPECT_EQ(page->placement()->scene().tag, "Display with the pointer");
    EXPECT_EQ(page->screenHelp()->text(), "Opens on the display the pointer is on.");
    EXPECT_EQ(page->placement()->accessibleName(),
              "Preview: the strip top, at the screen's top edge, on Display with the pointer");

    // At the bottom the hover switch shows off and is disabled; the stored choice stays and
    // shows again at the top.
    ASSERT_TRUE(model->prefs()->hoverToOpen);
    EXPECT_TRUE(page->hoverSwitch()->isChecked());
    // Index 1 is the bottom: the switch shows off and is disabled, but the stored preference stays
    // on.
    page->positionPicker()->setCurrentIndex(1);
    EXPECT_EQ(model->prefs()->stripPosition, StripPosition::bottom);
    EXPECT_FALSE(page->hoverSwitch()->isChecked());
    EXPECT_FALSE(page->hoverSwitch()->isEnabled());
    EXPECT_TRUE(model->prefs()->hoverToOpen);
    EXPECT_EQ(page->placement()->scene().position, StripPosition::bottom);
    EXPECT_EQ(page->hoverNote()->text(),
              "Works only with the strip at the top, not at the bottom. Your choice is kept for "
              "when you move it back.");
    // Moving back to the top shows the stored choice again, and a click then writes off.
    page->positionPicker()->setCurrentIndex(0);
    EXPECT_TRUE(page->hoverSwitch()->isChecked());
    EXPECT_TRUE(page->hoverSwitch()->isEnabled());
    page->hoverSwitch()->click();
    EXPECT_FALSE(model->prefs()->hoverToOpen);

    // Index 1 of the channel picker is the beta channel.
    page->channelPicker()->setCurrentIndex(1);
    EXPECT_EQ(model->prefs()->updateChannel, UpdateChannel::beta);
}

// The hover switch shows only while a display has a notch. As it comes and goes the page lays
// itself out again: every help line keeps the height its wrapped lines need.
TEST_F(SettingsPagesTest, GeneralOffersTheHoverSwitchOnlyWithANotchAndKeepsItsLinesWhole) {
    GeneralTab* page = nullptr;
    auto frame = window(page, false, 640, 1040);
    // Flushes events, then checks that each help label is at least as tall as its wrapped text
    // needs at its current width, which catches a label cut short by a relayout.
    const auto whole = [&](const char* when) {
        QApplication::processEvents();
        for (SettingsLabel* help : {page->screenHelp(), page->positionHelp()}) {
            EXPECT_GE(help->height(), help->heightForWidth(help->width()))
                << when << ": " << help->text().toStdString();
        }
    };
    // The fixture's screens have no notch, so the hover box is hidden from the start.
    EXPECT_FALSE(page->hoverBox()->isVisibleTo(page));
    EXPECT_EQ(page->positionHelp()->text(),
              "Opens at the top centre of the screen, under the top panel if there is one. Open "
              "it with the shortcut or the tray icon.");
    whole("no notch");

    // With a notched laptop the box appears, and the switch shows the stored preference.
    screens->setScreens({SimScreens::notchedLaptop()});
    loop.runPending();
    EXPECT_TRUE(page->hoverBox()->isVisibleTo(page));
    EXPECT_TRUE(page->hoverSwitch()->isChecked());
    whole("a notch");

    // A plain display hides the box again, while the preference stays on.
    screens->setScreens({SimScreens::plainDisplay(0, 0, 1440, 900, 1)});
    loop.runPending();
    EXPECT_FALSE(page->hoverBox()->isVisibleTo(page));
    EXPECT_TRUE(model->prefs()->hoverToOpen) << "the stored choice waits for a notch";
    whole("the notch gone");
}

TEST_F(SettingsPagesTest, GeneralListsSwitchedOffAppsByBundleIDAndTurnsThemOn) {
    GeneralTab* page = nullptr;
    auto frame = window(page, false, 640, 900);
    // With no pause there is no snooze row, and the "no apps" line shows.
    EXPECT_FALSE(page->snoozeRow()->isVisibleTo(page));
    EXPECT_TRUE(page->noOffApps()->isVisibleTo(page));
    EXPECT_TRUE(page->offAppRows().empty());

    StripPause pause;
    // The ids are not installed, so rows show them as bundle ids, sorted: com.a.app before
    // com.b.app.
    pause.offApps = {"com.b.app", "com.a.app"};
    // 600 seconds after the loop's clock is in the future, so the snooze row shows.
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

    // Turning an app on removes it from the model, and the rows are rebuilt with one left.
    page->offAppRows()[0].turnOn->click();
    EXPECT_EQ(model->pause()->offApps, std::set<std::string>{"com.b.app"});
    ASSERT_EQ(page->offAppRows().size(), 1u);
    EXPECT_EQ(page->offAppRows()[0].bundleID, "com.b.app");
    QApplication::processEvents();  // the old rows go

    // Resume clears the snooze time and hides its row.
    page->resumeButton()->click();
    EXPECT_FALSE(model->pause()->snoozedUntil.has_value());
    EXPECT_FALSE(page->snoozeRow()->isVisibleTo(page));

    // An expired snooze shows no row.
    pause.snoozedUntil = loop.now() - 1;
    model->setPause(pause);
    EXPECT_FALSE(page->snoozeRow()->isVisibleTo(page));
}

// An app known only by a megabyte-long id, as a settings file may name one: its rows on General
// and Shortcuts keep the name to one line, and their buttons inside the window.
TEST_F(SettingsPagesTest, AMegabyteAppIdStaysOneLineAndKeepsTheRowsInTheirWindow) {
    // The id is "com.example." followed by 1,048,576 'w' characters.
    const std::string longID = "com.example." + std::string(1 << 20, 'w');
    // A wrapping label may take no more than one line's height, and a non-wrapping one passes
    // through 0. Either way, the text shown must end in an ellipsis, fit the contents width and
    // end inside the frame.
    const auto oneLineInside = [](const SettingsLabel* label, const QWidget* frame) {
        // Wrapped, a label takes the lines its width needs; one that does not wrap is cut.
        EXPECT_LE(label->wordWrap() ? label->heightForWidth(label->width()) : 0,
                  label->fontMetrics().height())
            << "one line";
        EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->shownText()),
                  label->contentsRect().width());
        EXPECT_LE(label->mapTo(frame, QPoint(label->width(), 0)).x(), frame->width());
    };
    // The control's right edge must not pass the frame's right edge.
    const auto inside = [](const QWidget* control, const QWidget* frame) {
        EXPECT_LE(control->mapTo(frame, QPoint(control->width(), 0)).x(), frame->width());
    };
    StripPause pause;
    pause.offApps = {longID};
    model->setPause(pause);
    {
        GeneralTab* page = nullptr;
        auto frame = window(page, false, 640, 900);
        ASSERT_EQ(page->offAppRows().size(), 1u);
        oneLineInside(page->offAppRows()[0].name, frame.get());
        inside(page->offAppRows()[0].turnOn, frame.get());
        EXPECT_TRUE(page->offAppRows()[0].turnOn->accessibleName().startsWith("Turn On for com."));
    }
    PinStore pins;
    // A pin under the long id whose title is also a megabyte long, so both the name and the scope
    // label get cut.
    pins.appPins[longID] = {{"Edit", std::string(1 << 20, 'F')}};
    model->setPins(pins);
    {
        ShortcutsTab* page = nullptr;
        auto frame = window(page, true, 640, 900);
        ASSERT_EQ(page->commandRows().size(), 1u);
        const auto& row = page->commandRows()[0];
        oneLineInside(row.name, frame.get());
        oneLineInside(row.scope, frame.get());
        inside(row.recorder, frame.get());
    }
}

TEST_F(SettingsPagesTest, GeneralStartupRowsForACopyThatMayNotSwitchTheLoginItem) {
    // A precondition: this copy is not installed, so the page must offer no working switch.
    ASSERT_FALSE(login->canToggle());
    GeneralTab* page = nullptr;
    auto frame = window(page, false, 640, 900);
    EXPECT_FALSE(page->loginSwitch()->isEnabled());
    EXPECT_FALSE(page->loginSwitch()->isChecked());
    EXPECT_EQ(page->loginExplanation()->text(),
              "Install Vuviduzo (into ~/.local or /usr/local) to enable login startup.");
    EXPECT_TRUE(page->whyButton()->isVisibleTo(page));
    EXPECT_FALSE(page->whyText()->isVisibleTo(page)) << "collapsed at first";
    // Grabs the button closed, clicks it, then grabs it open. Right of the chevron, taken as the
    // button's height plus 4, the two images must be identical.
    const QImage closed = page->whyButton()->grab().toImage();
    page->whyButton()->click();
    EXPECT_TRUE(page->whyText()->isVisibleTo(page));
    // Open, only its chevron turns: its title is not drawn as a pressed button.
    const QImage open = page->whyButton()->grab().toImage();
    const int chevron = page->whyButton()->height() + 4;
    const QRect title(chevron, 0, open.width() - chevron, open.height());
    EXPECT_EQ(open.copy(title), closed.copy(title));
    EXPECT_FALSE(page->staleRow()->isVisibleTo(page));
    EXPECT_FALSE(page->loginError()->isVisibleTo(page));

    // An earlier copy's item is on: shown on, and offered to be turned off.
    ASSERT_TRUE(entry->registerItem().has_value());
    login->refresh();
    EXPECT_TRUE(page->loginSwitch()->isChecked());
    EXPECT_TRUE(page->staleRow()->isVisibleTo(page));
    // Turning it off unregisters the item, hides the stale row and shows the switch off.
    page->turnOffButton()->click();
    EXPECT_EQ(login->status.get(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(page->staleRow()->isVisibleTo(page));
    EXPECT_FALSE(page->loginSwitch()->isChecked());
}

TEST_F(SettingsPagesTest, GeneralStartupSwitchOfAnInstalledCopyWritesAndRemovesItsEntry) {
    // A bundle path under the home's .local/bin makes this copy installed. login is reset first
    // because it refers to the entry that is about to be replaced.
    process.bundlePath = home.path() + "/.local/bin";
    login.reset();
    entry = std::make_unique<XdgAutostartEntry>(
        PosixFileStore::shared(), home.path() + "/autostart", process.bundlePath + "/vuviduzo");
    login = std::make_unique<LoginItemSettings>(
        LoginItemSettings::Dependencies{*entry, process, nullptr, nullptr});
    ASSERT_TRUE(login->canToggle());
    GeneralTab* page = nullptr;
    auto frame = window(page, false, 640, 900);
    EXPECT_TRUE(page->loginSwitch()->isEnabled());
    EXPECT_TRUE(page->loginExplanation()->text().isEmpty());

    // One click writes an entry that names this copy's executable; a second click removes the
    // file.
    page->loginSwitch()->click();
    EXPECT_EQ(login->status.get(), LoginItemStatus::enabled);
    EXPECT_TRUE(page->loginSwitch()->isChecked());
    ASSERT_TRUE(std::filesystem::exists(entry->path()));
    EXPECT_EQ(entry->status(), LoginItemService::Status::enabled) << "names this copy";

    page->loginSwitch()->click();
    EXPECT_FALSE(std::filesystem::exists(entry->path()));
    EXPECT_FALSE(page->loginSwitch()->isChecked());
}

TEST_F(SettingsPagesTest, GeneralPagePictures) {
    StripPause pause;
    // Two switched-off apps, so the pictures show the list with rows in it.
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
    // The page measures the frame's width. 496 is 560 less 64, and at that width the preview scale
    // is 0.5.
    EXPECT_EQ(page->available(), 560);
    EXPECT_EQ(page->cards()[0]->scene()->scene().size, (Size{116, 70}));
    EXPECT_EQ(page->preview()->size(), QSize(496, 164));
    EXPECT_EQ(page->preview()->scene().scale, 0.5);

    // At 2000 the page width stops at 1600, and the cards and preview grow with it. The scale
    // follows the preview's height: 240 × 0.5 / 164, about 0.73.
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
    // Card 1 holds the default style, so nothing can be reset yet.
    EXPECT_TRUE(page->cards()[1]->isSelected());
    EXPECT_FALSE(page->resetButton()->isEnabled());
    // Windows here draw no glass: the tints stay closed and the note says why.
    EXPECT_FALSE(page->swatchBox()->isEnabled());
    EXPECT_EQ(page->note()->text(), "This desktop draws no glass, so the strip stays solid here.");

    // Clear glass writes its style, selects only its own card and locks the appearance picker with
    // a reason.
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

    // Index 1 of the selection picker is the system colour.
    page->selection()->setCurrentIndex(1);
    EXPECT_EQ(model->prefs()->theme.selection, StripTheme::SelectionColor::system);

    // Choosing what is chosen saves nothing, and the card stays chosen, drawn and told alike.
    const auto writes = defaults.writes();
    page->cards()[0]->click();
    EXPECT_EQ(defaults.writes(), writes);
    EXPECT_TRUE(page->cards()[0]->isSelected());
    EXPECT_TRUE(page->cards()[0]->isChecked());

    // Reset restores the default theme, disables itself and unlocks the appearance picker.
    page->resetButton()->click();
    EXPECT_EQ(model->prefs()->theme, StripTheme::defaultTheme());
    EXPECT_FALSE(page->resetButton()->isEnabled());
    EXPECT_TRUE(page->appearance()->isEnabled());

    int shown = 0;
    // Counts calls, to show that the button asks the model to show the strip on screen.
    model->onShowOnScreen = [&] { ++shown; };
    page->showButton()->click();
    EXPECT_EQ(shown, 1);
}

TEST_F(SettingsPagesTest, ThemeOnASystemWithGlassFollowsIncreaseContrast) {
    auto frame = std::make_unique<QWidget>();
    SettingsLook::apply(frame.get(), SettingsLook{});
    // Built directly with the glass flag set, and sized by hand because it is not in a layout.
    auto* page = new ThemeTab(context(), true, frame.get());
    frame->resize(640, 760);
    page->resize(640, 760);
    frame->show();
    EXPECT_TRUE(page->swatchBox()->isEnabled());
    EXPECT_EQ(page->note()->text(),
              "Reduce Transparency and Increase Contrast always win over the theme.");
    // The display setting changes first, then the window gets a look with its second flag set;
    // that redraw locks the selection and the swatches.
    display.setIncreaseContrast(true);
    // The window takes the new look, which redraws the page.
    SettingsLook::apply(frame.get(), SettingsLook{false, true});
    EXPECT_FALSE(page->selection()->isEnabled());
    EXPECT_EQ(page->selection()->toolTip(), "Set by Increase Contrast.");
    EXPECT_FALSE(page->swatchBox()->isEnabled());
    EXPECT_EQ(page->note()->text(),
              "Set by Accessibility: Reduce Transparency or Increase Contrast is on, so the strip "
              "stays solid.");
}

TEST_F(SettingsPagesTest, ThemePagePictures) {
    for (const bool dark : {false, true}) {
        ThemeTab* page = nullptr;
        auto frame = window(page, dark, 640, 700);
        // Grows the frame to the page's preferred height so the picture holds the whole page.
        frame->resize(640, page->sizeHint().height());
        QApplication::processEvents();
        EXPECT_TRUE(testing::keepPictureOnDesktop(*frame, dark, 24,
                                                  dark ? "settings-theme-dark" : "settings-theme"));
    }
}

// ---- Shortcuts ----------------------------------------------------------------------------

TEST_F(SettingsPagesTest, ShortcutsCommandsShowTheirScopeKeysAndTheCount) {
    ShortcutsTab* page = nullptr;
    auto frame = window(page, false, 640, 900);
    EXPECT_TRUE(page->emptyState()->isVisibleTo(page));
    EXPECT_EQ(page->emptyState()->title(), "No commands yet");
    // The footer counts keys in use out of 32.
    EXPECT_TRUE(page->commandsSection()->footer()->text().endsWith(" 0 of 32 used."));

    PinStore pins;
    pins.globalPins = {{"File", "Export as PDF…"}};
    // A pin for an app that is not installed shows the app's id as its scope.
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

    // Sets a key through the model, not through the page; a result with no value means the key was
    // taken.
    const HotKey key{keyE, HotKey::command | HotKey::shift, "E"};
    ASSERT_FALSE(model->setButtonHotKey(key, everywhere.candidate.target).has_value());
    // The page follows: the face shows the key, the clear button appears and the count rises to 1.
    EXPECT_EQ(page->commandRows()[0].recorder->face(), "Ctrl+Shift+E");
    EXPECT_TRUE(page->commandRows()[0].clear->isVisibleTo(page));
    EXPECT_TRUE(page->commandsSection()->footer()->text().endsWith(" 1 of 32 used."));
    EXPECT_EQ(page->commandRows()[0].clear->accessibleName(), "Clear shortcut for Export as PDF…");

    // Clear removes the key from the model, and the count and button go back.
    page->commandRows()[0].clear->click();
    EXPECT_FALSE(model->buttonHotKeys()->hotKey(everywhere.candidate.target).has_value());
    EXPECT_TRUE(page->commandsSection()->footer()->text().endsWith(" 0 of 32 used."));
    EXPECT_FALSE(page->commandRows()[0].clear->isVisibleTo(page));
}

TEST_F(SettingsPagesTest, ShortcutsRestoreDefaultsAndTheCheatSheetHelp) {
    ShortcutsTab* page = nullptr;
    auto frame = window(page, false, 640, 900);
    // At the default key there is nothing to restore.
    EXPECT_FALSE(page->restoreButton()->isEnabled());
    EXPECT_EQ(page->keysSection()->footer()->text(),
              "Click a shortcut, then type a new one with Ctrl, Alt or Super. Esc cancels. "
              "Vuviduzo's shortcuts are paused while you type.");

    // Another label or extra bits on the default key still count as the default.
    setPrefs([](StripPreferences& p) { p.hotKey.keyLabel = "space"; });
    EXPECT_FALSE(page->restoreButton()->isEnabled());
    // A different key, J with the command and option flags, shows as Ctrl+Alt+J and enables
    // restore.
    setPrefs([](StripPreferences& p) {
        p.hotKey = HotKey{keyJ, HotKey::command | HotKey::option, "J"};
    });
    EXPECT_TRUE(page->restoreButton()->isEnabled());
    EXPECT_EQ(page->slotRecorder(HotKeyCenter::Slot::toggle)->face(), "Ctrl+Alt+J");
    // Restore puts back the default key code and disables itself again.
    page->restoreButton()->click();
    EXPECT_FALSE(page->restoreButton()->isEnabled());
    EXPECT_EQ(model->prefs()->hotKey.keyCode, HotKey::defaultHotKey().keyCode);

    EXPECT_EQ(page->cheatSheetPicker()->itemText(0), "Hold Ctrl");
    // Index 2 turns the cheat sheet off, and the help text changes to say so.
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

// A refused key is told under its row while that recording lasts: Escape, or leaving the page
// and coming back, ends the recording and the warning with it.
TEST_F(SettingsPagesTest, ShortcutsRefusalsLastAsLongAsTheirRecording) {
    using Flag = Keys::EventFlag;
    using Slot = HotKeyCenter::Slot;
    // The search slot's key: pressed while recording for the toggle slot, it is refused.
    const LocalKeyMonitor::KeyDown searchKey{Keys::Code::k, Flag::control | Flag::option,
                                             std::nullopt, 0};
    const LocalKeyMonitor::KeyDown escape{Keys::Code::escape, 0, std::nullopt, 0};
    PinStore pins;
    pins.globalPins = {{"File", "Export as PDF…"}};
    model->setPins(pins);

    ShortcutsTab* page = nullptr;
    auto frame = window(page, false, 640, 900);
    // The toggle slot's warning line, kept so it can be checked after the recording moves.
    SettingsWarningLine* warning = page->slotWarning(Slot::toggle);
    page->slotRecorder(Slot::toggle)->click();
    keys.press(searchKey);
    EXPECT_TRUE(warning->isVisibleTo(page));
    EXPECT_EQ(warning->text(), "Super+Alt+K is already Vuviduzo's other shortcut.");
    EXPECT_EQ(page->slotRecorder(Slot::toggle)->face(), "Type a shortcut…");

    // Escape ends the recording, the face shows the key again and the warning goes.
    keys.press(escape);
    EXPECT_EQ(page->slotRecorder(Slot::toggle)->face(), "Super+Alt+Space");
    EXPECT_FALSE(warning->isVisibleTo(page)) << "gone with the recording";

    // Refused again, for the strip key and for a command; then another page is chosen.
    page->slotRecorder(Slot::toggle)->click();
    keys.press(searchKey);
    EXPECT_TRUE(warning->isVisibleTo(page));
    // Clicking a command's recorder moves the recording there and hides the slot's warning; the
    // command's refusal gets a message of its own.
    page->commandRows()[0].recorder->click();
    keys.press(searchKey);
    EXPECT_FALSE(warning->isVisibleTo(page));
    EXPECT_TRUE(page->commandRows()[0].warning->isVisibleTo(page));
    EXPECT_EQ(page->commandRows()[0].warning->text(), "Super+Alt+K already opens the menu search.");
    // Destroys the frame and its page while a refusal is still showing.
    frame.reset();

    // Coming back: the keys as they are, no warning.
    frame = window(page, false, 640, 900);
    EXPECT_FALSE(page->slotWarning(Slot::toggle)->isVisibleTo(page));
    EXPECT_FALSE(page->commandRows()[0].warning->isVisibleTo(page));
    EXPECT_EQ(page->commandRows()[0].recorder->face(), "None");
    // One beep for each refused press: three in all.
    EXPECT_EQ(beeps, 3);
}

TEST_F(SettingsPagesTest, ShortcutsPagePictures) {
    PinStore pins;
    pins.globalPins = {{"File", "Export as PDF…"}, {"View", "Show Sidebar"}};
    model->setPins(pins);
    const HotKey key{keyE, HotKey::command | HotKey::shift, "E"};
    // Gives the first global pin a key, so the pictures show one row with a key and one without.
    model->setButtonHotKey(key, ButtonTarget::menu(std::nullopt, {"File", "Export as PDF…"}));
    for (const bool dark : {false, true}) {
        ShortcutsTab* page = nullptr;
        auto frame = window(page, dark, 640, 820);
        EXPECT_TRUE(testing::keepPictureOnDesktop(
            *frame, dark, 24, dark ? "settings-shortcuts-dark" : "settings-shortcuts"));
    }
}

}  // namespace
}  // namespace vz::test
