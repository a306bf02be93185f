/*
 * Tests of the settings window's sidebar, page tiles and rows, info popovers, toolbar and page
 * frame, driven through Qt key presses, clicks and emitted signals and checked on geometry,
 * pixels, accessibility and navigation. The fixture builds a login item over a temporary home
 * folder and a simulated process environment, and holds one SettingsNavigation whose current tab
 * and history stack the sidebar and toolbar both read and change. Many checks pump the event loop
 * first so that layout has settled before positions are compared.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/settings/LoginItemSettings.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"
#include "tests/core/settings/ShortcutSettingsFixture.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/settings/GeneralTab.hpp"
#include "ui/settings/InfoButton.hpp"
#include "ui/settings/SettingLabel.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPageButton.hpp"
#include "ui/settings/SettingsPlaceholderPage.hpp"
#include "ui/settings/SettingsRoot.hpp"
#include "ui/settings/SettingsSearchField.hpp"
#include "ui/settings/SettingsSidebar.hpp"
#include "ui/settings/SettingsTabView.hpp"
#include "ui/settings/SettingsToolButton.hpp"
#include "ui/settings/SettingsToolbar.hpp"

namespace vz::test {
namespace {

using Tab = SettingsTab;

// Sends only a KeyPress, with no release, and sends it synchronously, so whatever the widget does
// with the key has happened when this returns.
void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &down);
}

// The window's parts over the strip model of the core fixture, with the login item of a home
// folder of its own.
struct SettingsWindowViewTest : ShortcutSettingsFixture {
    // A fresh folder for each test, so the autostart entry written under it never touches a real
    // home folder.
    testing::TempDir home;
    SimProcessEnvironment process;
    std::unique_ptr<XdgAutostartEntry> entry;
    std::unique_ptr<LoginItemSettings> login;
    SettingsNavigation navigation;

    // Order matters: the Qt application must exist before any widget, and the entry must exist
    // before the login settings that are given it; login is declared after entry, so it is also
    // destroyed first.
    SettingsWindowViewTest() {
        testing::qtApp();
        process.home = home.path();
        // The autostart entry lives in an "autostart" folder under the temporary home and names
        // "/bin/vuviduzo" as the program to start.
        entry = std::make_unique<XdgAutostartEntry>(PosixFileStore::shared(),
                                                    home.path() + "/autostart", "/bin/vuviduzo");
        login = std::make_unique<LoginItemSettings>(
            LoginItemSettings::Dependencies{*entry, process, nullptr, nullptr});
    }
    // The model and settings come from ShortcutSettingsFixture; the login item is this fixture's
    // own, and the last part is left default.
    SettingsPageContext context() { return {*model, *settings, *login, {}}; }
};

// Walks Tab::allCases() in order, so the result is in that order, not screen order;
// isVisibleTo(&sidebar) judges a button against the sidebar alone, whatever the window around it
// does.
std::vector<Tab> visibleButtons(const SettingsSidebar& sidebar) {
    std::vector<Tab> shown;
    for (const auto value : Tab::allCases()) {
        if (sidebar.button(value)->isVisibleTo(&sidebar)) {
            shown.emplace_back(value);
        }
    }
    return shown;
}

TEST_F(SettingsWindowViewTest, TheSidebarFiltersWithEveryKeystrokeAndShowsWhatMatched) {
    SettingsSidebar sidebar(navigation);
    sidebar.resize(260, 640);
    sidebar.show();
    QApplication::processEvents();

    // Blanks show every page: four tiles in two lines of two, then the four rows, and the clear
    // button.
    sidebar.setQuery(QStringLiteral("  "));
    // Lets the sidebar lay out the filtered buttons before their geometry is read.
    QApplication::processEvents();
    // Eight is the four tiles plus the four rows; a query of blanks counts as no query, yet the
    // clear button still shows because the field holds text.
    EXPECT_EQ(visibleButtons(sidebar).size(), 8u);
    EXPECT_TRUE(sidebar.searchField()->clearButton()->isVisibleTo(&sidebar));
    // Positions are the buttons' top-left corners in their parents' coordinates, so only buttons
    // in the same parent are compared.
    const auto at = [&](Tab tab) { return sidebar.button(tab)->geometry().topLeft(); };
    EXPECT_EQ(at(Tab::general).y(), at(Tab::theme).y());
    EXPECT_LT(at(Tab::general).x(), at(Tab::theme).x());
    EXPECT_EQ(at(Tab::apps).x(), at(Tab::general).x());
    EXPECT_GT(at(Tab::apps).y(), at(Tab::general).y());
    EXPECT_EQ(at(Tab::shortcuts).y(), at(Tab::apps).y());
    EXPECT_LT(at(Tab::pins).y(), at(Tab::actions).y());
    EXPECT_LT(at(Tab::features).y(), at(Tab::about).y());
    EXPECT_TRUE(sidebar.button(Tab::general)->matchesLine().isEmpty());

    // Found through options only: the rows, with the option's name under each title.
    sidebar.setQuery(QStringLiteral("privacy"));
    QApplication::processEvents();
    // Only the rows match here, so the tile grid hides and the row box alone stays; each shown row
    // carries the option that matched as its line.
    EXPECT_EQ(visibleButtons(sidebar), (std::vector<Tab>{Tab::features, Tab::about}));
    EXPECT_FALSE(sidebar.tileGrid()->isVisibleTo(&sidebar));
    EXPECT_TRUE(sidebar.rowBox()->isVisibleTo(&sidebar));
    EXPECT_EQ(sidebar.button(Tab::about)->matchesLine(), "Privacy");
    EXPECT_LT(sidebar.button(Tab::features)->y(), sidebar.button(Tab::about)->y());

    // A title match shows no line; capitals and a part of a word find the same page.
    for (const char* query : {"GENERAL", "general", "neral"}) {
        sidebar.setQuery(QString::fromUtf8(query));
        EXPECT_EQ(visibleButtons(sidebar), std::vector<Tab>{Tab::general}) << query;
        EXPECT_TRUE(sidebar.button(Tab::general)->matchesLine().isEmpty()) << query;
    }
    // The notch's words are found only while a display has a notch; the list follows at once.
    sidebar.setQuery(QStringLiteral("hover"));
    EXPECT_TRUE(visibleButtons(sidebar).empty());
    sidebar.setAnyNotch(true);
    EXPECT_EQ(visibleButtons(sidebar), std::vector<Tab>{Tab::general});
    EXPECT_EQ(sidebar.button(Tab::general)->matchesLine(), "Hover");
    // Reset so the notch's words do not leak into the later queries.
    sidebar.setAnyNotch(false);

    // Nothing found: "No matches" alone, and Return does nothing.
    sidebar.setQuery(QStringLiteral("zzz"));
    QApplication::processEvents();
    EXPECT_TRUE(visibleButtons(sidebar).empty());
    EXPECT_TRUE(sidebar.noMatches()->isVisibleTo(&sidebar));
    EXPECT_EQ(sidebar.noMatches()->text(), "No matches");
    // Emitting returnPressed on the field's line edit stands for the user pressing Return.
    Q_EMIT sidebar.searchField()->edit()->returnPressed();
    EXPECT_EQ(navigation.tab.get(), Tab::general);
    // The history still holds only the starting page, so Return with nothing shown neither
    // selected nor recorded a page.
    EXPECT_EQ(navigation.history->stack.size(), 1u);

    // Return opens the first page shown; the text stays.
    sidebar.setQuery(QStringLiteral("pi"));
    // "pi" shows several pages; Return picks the first shown, Theme here, and leaves the query as
    // typed.
    Q_EMIT sidebar.searchField()->edit()->returnPressed();
    EXPECT_EQ(navigation.tab.get(), Tab::theme);
    EXPECT_EQ(sidebar.query(), "pi");
    EXPECT_TRUE(sidebar.button(Tab::theme)->isSelected());

    // Clearing brings every page back and keeps the page.
    sidebar.searchField()->clearButton()->click();
    EXPECT_TRUE(sidebar.query().isEmpty());
    EXPECT_FALSE(sidebar.searchField()->clearButton()->isVisibleTo(&sidebar));
    EXPECT_EQ(visibleButtons(sidebar).size(), 8u);
    EXPECT_EQ(navigation.tab.get(), Tab::theme);
}

TEST_F(SettingsWindowViewTest, ArrowsMoveSelectionAndFocusTogetherAndAClickChoosesAPage) {
    SettingsSidebar sidebar(navigation);
    sidebar.show();
    sidebar.button(Tab::theme)->click();
    EXPECT_EQ(navigation.tab.get(), Tab::theme);
    // Each key is pressed on the button that has focus after the previous move: Down from Theme
    // reaches Shortcuts, Down again reaches Pins among the rows, Up goes back to Apps, and Right
    // goes to Shortcuts.
    const std::vector<std::pair<int, Tab>> moves = {
        {Qt::Key_Down, Tab::shortcuts},
        {Qt::Key_Down, Tab::pins},
        {Qt::Key_Up, Tab::apps},
        {Qt::Key_Right, Tab::shortcuts},
    };
    QWidget* focus = sidebar.button(Tab::theme);
    for (const auto& [key, page] : moves) {
        press(focus, key);
        EXPECT_EQ(navigation.tab.get(), page) << page.title();
        focus = sidebar.button(page);
        EXPECT_EQ(sidebar.focusWidget(), focus) << page.title();
        EXPECT_TRUE(sidebar.button(page)->isSelected());
    }
    // Each arrow move is recorded as a navigation step, so Shortcuts appears twice, after General
    // and the clicked Theme.
    EXPECT_EQ(navigation.history->stack, (std::vector<Tab>{Tab::general, Tab::theme, Tab::shortcuts,
                                                           Tab::pins, Tab::apps, Tab::shortcuts}));
}

TEST_F(SettingsWindowViewTest, TilesAndRowsDrawTheirSelectionAndReadAsSelected) {
    QWidget window;
    // The first flag of SettingsLook is the one the theme test also sets to true for its dark
    // window.
    SettingsLook::apply(&window, SettingsLook{true, false});
    SettingsTabTile tile(Tab::theme, &window);
    SettingsTabRow row(Tab::pins, &window);
    // The tile's height follows its width, so it is sized through heightForWidth rather than a
    // fixed number.
    tile.setGeometry(0, 0, 120, tile.heightForWidth(120));
    row.setGeometry(0, 100, 236, row.sizeHint().height());
    window.show();
    EXPECT_GE(tile.height(), 78);
    EXPECT_GE(row.height(), 34);

    const auto& colors = SettingsLook{true, false}.colors();
    const auto pixel = [](QWidget& w, int x, int y) { return w.grab().toImage().pixelColor(x, y); };
    // Unselected: a 1-point line border; selected: a 2-point accent border.
    EXPECT_EQ(pixel(tile, 60, 0), QtColors::color(colors.line));
    EXPECT_EQ(pixel(tile, 60, 1), QtColors::color(colors.surface));
    tile.setSelected(true);
    EXPECT_EQ(pixel(tile, 60, 1), QtColors::color(colors.accent));
    // The row's small tile keeps the light palette's colour in dark mode.
    EXPECT_EQ(pixel(row, 10, row.height() / 2), QtColors::color(Tab(Tab::pins).tileColor()));

    // Three matches show the first two; one shows alone.
    tile.setMatches({"Style", "Preview", "Appearance"});
    EXPECT_EQ(tile.matchesLine(), "Style, Preview");
    EXPECT_GT(tile.heightForWidth(120), 78);
    row.setMatches({"Restore"});
    EXPECT_EQ(row.matchesLine(), "Restore");

    // The name and the selected state come through Qt's accessibility interface, and the state
    // follows setSelected at once.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&tile);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->text(QAccessible::Name), "Theme");
    EXPECT_TRUE(access->state().selected);
    tile.setSelected(false);
    EXPECT_FALSE(access->state().selected);
    EXPECT_EQ(tile.toolTip(), "Theme");
}

// titleScale returns the factor a title must shrink by to fit, floored at the given minimum: with
// room of natural + 1 it is 1.0, at 0.9 of natural it is 0.9, and at half of natural it stops at
// 0.8, or at 0.9 when that is the minimum.
TEST(SettingsPageButton, ALongTitleShrinksToItsLimitBeforeItIsCut) {
    testing::qtApp();
    const auto& type = DesignTokens::ZezizIdu::TypeScale::cardTitle;
    const QString title = QStringLiteral("Features & Access");
    const double natural = QtFonts::textWidth(title, type);
    EXPECT_EQ(SettingsPageButton::titleScale(title, type, natural + 1, 0.8), 1.0);
    EXPECT_NEAR(SettingsPageButton::titleScale(title, type, natural * 0.9, 0.8), 0.9, 1e-9);
    EXPECT_EQ(SettingsPageButton::titleScale(title, type, natural * 0.5, 0.8), 0.8);
    EXPECT_EQ(SettingsPageButton::titleScale(title, type, natural * 0.5, 0.9), 0.9);
}

TEST_F(SettingsWindowViewTest, TheInfoButtonNamesItsSettingAndItsPopoverFitsTheWholeHelp) {
    QWidget window;
    SettingLabel label(QStringLiteral("Show strip on"),
                       QStringLiteral("Opens on the notch or built-in display."), &window);
    window.show();
    InfoButton* info = label.info();
    // The info button's accessible name is "More about" and the label, while its tooltip is the
    // whole help.
    EXPECT_EQ(info->accessibleName(), "More about Show strip on");
    EXPECT_EQ(info->toolTip(), "Opens on the notch or built-in display.");
    EXPECT_FALSE(info->isShown());

    info->click();
    ASSERT_TRUE(info->isShown());
    const int shortHeight = info->popover()->height();
    // The popover is 284 points wide: 260 for the text plus 12 on each side.
    EXPECT_EQ(info->popover()->width(), 260 + 2 * 12);
    // Compared in global coordinates: the popover's top is at or below the button's bottom edge.
    EXPECT_GE(info->popover()->geometry().top(), info->mapToGlobal(QPoint(0, info->height())).y())
        << "under the button";
    // A second click on the button closes the popover.
    info->click();
    EXPECT_FALSE(info->isShown());

    // A long help grows the popover downwards and keeps its width; nothing is cut.
    QString longHelp;
    // Twelve sentences, long enough to need far more lines than the short help.
    for (int i = 0; i < 12; ++i) {
        longHelp +=
            QStringLiteral("Rest the pointer on the notch, or click it, and the strip opens. ");
    }
    SettingLabel tall(QStringLiteral("Hover"), longHelp.trimmed(), &window);
    tall.info()->click();
    ASSERT_TRUE(tall.info()->isShown());
    EXPECT_EQ(tall.info()->popover()->width(), 260 + 2 * 12);
    // The width stays 284, so all the extra text must go into height: more than four times the
    // short popover.
    EXPECT_GT(tall.info()->popover()->height(), 4 * shortHeight);
    const auto* text = tall.info()->popover()->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    // The label is at least as tall as its text needs at 260 wide, so no line is cut.
    EXPECT_GE(text->height(), text->heightForWidth(260));
    tall.info()->popover()->close();
}

TEST_F(SettingsWindowViewTest, TheToolbarWalksTheHistoryAndTitlesThePage) {
    SettingsToolbar toolbar(navigation);
    toolbar.show();
    EXPECT_FALSE(toolbar.backButton()->isEnabled());
    EXPECT_FALSE(toolbar.forwardButton()->isEnabled());
    // The toolbar starts on General, the navigation's first page, with nothing to go back or
    // forward to.
    EXPECT_EQ(toolbar.title()->text(), "General");
    EXPECT_EQ(toolbar.backButton()->toolTip(), "Back (Ctrl+[)");
    EXPECT_EQ(toolbar.forwardButton()->toolTip(), "Forward (Ctrl+])");
    EXPECT_EQ(toolbar.height(), 52);

    navigation.select(Tab::pins);
    // History is now General, Pins, Theme; each Back steps one page and enables Forward.
    navigation.select(Tab::theme);
    toolbar.backButton()->click();
    EXPECT_EQ(toolbar.title()->text(), "Pins");
    EXPECT_TRUE(toolbar.forwardButton()->isEnabled());
    toolbar.backButton()->click();
    EXPECT_EQ(navigation.tab.get(), Tab::general);
    EXPECT_FALSE(toolbar.backButton()->isEnabled());
    // Selecting a page after going back drops the pages ahead: the stack becomes General, About,
    // and Forward is disabled.
    navigation.select(Tab::about);
    EXPECT_EQ(navigation.history->stack, (std::vector<Tab>{Tab::general, Tab::about}));
    EXPECT_FALSE(toolbar.forwardButton()->isEnabled());
    toolbar.backButton()->click();
    toolbar.forwardButton()->click();
    EXPECT_EQ(toolbar.title()->text(), "About");
}

TEST_F(SettingsWindowViewTest, ThePageFrameShowsTheIntroAndBuildsEachPageAfresh) {
    SettingsTabView view(context());
    view.resize(640, 600);
    view.show();
    EXPECT_EQ(view.intro()->text(), "When the strip opens, where, and when it hides.");
    // The first page is built for General, the navigation's starting tab.
    QWidget* first = view.page();
    EXPECT_NE(qobject_cast<GeneralTab*>(first), nullptr);

    // The Strip Editor has no intro and starts at the top.
    view.setTab(Tab::apps);
    QApplication::processEvents();
    EXPECT_FALSE(view.intro()->isVisibleTo(&view));
    // With no intro the page starts at the very top of the frame.
    EXPECT_EQ(view.page()->y(), 0);
    // The Theme page scrolls.
    view.setTab(Tab::theme);
    EXPECT_NE(qobject_cast<QAbstractScrollArea*>(view.page()), nullptr);
    // Every tab gets a page, parented to the view itself.
    for (const auto value : Tab::allCases()) {
        view.setTab(value);
        EXPECT_NE(view.page(), nullptr);
        EXPECT_EQ(view.page()->parentWidget(), &view);
    }
}

}  // namespace
}  // namespace vz::test
