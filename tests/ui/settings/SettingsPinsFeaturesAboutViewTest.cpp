/*
 * Widget tests for the pins, features and about settings pages, built on a shared settings fixture
 * that supplies a model, preferences, alerts, an event loop and stored defaults. Each test fills
 * the model, builds a page with services(), lays it out with present() and settle(), and then
 * drives it. It drives pages by clicking buttons or by running named accessibility actions through
 * actionsOf() and act(). It then checks both the widgets and the model's stores, which shows that
 * page edits reach the model and model changes reach the page. Some tests also save pictures of
 * pages in light and dark looks.
 */
#include <gtest/gtest.h>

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
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"
#include "ui/settings/SettingsStatusLine.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsSwitchRow.hpp"
#include "ui/settings/SettingsToolButton.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/SuggestionsSection.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz::test {
namespace {

using Path = PinStore::Path;

// Returns an empty list when the widget has no accessible interface or no action interface, so a
// row without actions compares equal to an empty list instead of failing.
QStringList actionsOf(QWidget* row) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(row);
    if (access == nullptr || access->actionInterface() == nullptr) {
        return {};
    }
    return access->actionInterface()->actionNames();
}

// Precondition: the row has an accessible interface with an action interface; unlike actionsOf it
// checks neither, so only call it on rows that report the named action.
void act(QWidget* row, const QString& name) {
    QAccessible::queryAccessibleInterface(row)->actionInterface()->doAction(name);
}

// The fixture counts how often the page calls the search-menus and onboarding callbacks, so tests
// can check that a button reached them.
struct SettingsPagesViewTest : SettingsPagesFixture {
    int searches = 0;
    int tours = 0;

    // Calls testing::qtApp() in the constructor, so it runs before any test body makes a widget.
    SettingsPagesViewTest() { testing::qtApp(); }

    // The services hold raw pointers to the fixture's alerts and loop, and callbacks that capture
    // this, so a page built from them must not outlive the fixture.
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
        // The look is applied before show(), so the first layout already uses the chosen light or
        // dark palette.
        SettingsLook::apply(&page, SettingsLook{dark, false});
        // The height of 400 is only provisional; settle() replaces it with the height the column
        // asks for.
        page.resize(width, 400);
        page.show();
        QApplication::processEvents();
        settle(page, width);
    }
    static void settle(SettingsPage& page, int width) {
        // Widgets queued with deleteLater, such as removed rows or emptied sections, are deleted
        // here, so later section counts and layouts no longer see them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        // The page height is the column's size hint plus a 40 pixel margin; for example, a 700
        // pixel column hint gives a page 740 pixels tall.
        page.resize(width, page.column()->sizeHint().height() + 40);
        QApplication::processEvents();
    }
    // Collects the visible position label of each row in order, so a test can check that numbering
    // follows the order of the store.
    static std::vector<QString> positions(const std::vector<PinRow*>& rows) {
        std::vector<QString> out;
        for (PinRow* row : rows) {
            out.push_back(row->position()->text());
        }
        return out;
    }
};

// ---- Pins ---------------------------------------------------------------------------------------

TEST_F(SettingsPagesViewTest, PinArrowsAndActionsMoveThePinInTheStoreAndOnThePage) {
    // Three global pins: the first row cannot move up and the last cannot move down, and the
    // accessible actions offer only the moves that are possible.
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
    // Moving the first pin down swaps it with the second pin in the model's global pin list.
    ruler->down()->click();
    EXPECT_EQ(
        model->pins()->globalPins,
        (std::vector<Path>{{"Insert", "Table"}, {"View", "Show Ruler"}, {"File", "Export…"}}));
    rows = page.rows(std::nullopt);
    // The page reorders its existing row widgets, so the same pointer is now found at index 1.
    EXPECT_EQ(rows[1], ruler) << "the rows move, they are not made again";
    EXPECT_EQ(positions(rows), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(actionsOf(ruler), (QStringList{"Move Up", "Move Down"}));

    // The last row's named action moves it up.
    act(rows[2], "Move Up");
    // Export… moves up from place 3 and swaps with Show Ruler, which was in place 2 after the
    // first move, so the ruler ends last.
    EXPECT_EQ(model->pins()->globalPins.back(), (Path{"View", "Show Ruler"}));
    // Pending writes are flushed so the defaults' write counters reflect the moves; a write of
    // either pin key satisfies the check.
    model->persistence().flush();
    EXPECT_GT(defaults.writesOf("globalPins") + defaults.writesOf("appPins"), 0);
}

// One global pin and two app pins, with org.zeta listed before com.alpha, to check the order of
// the sections.
TEST_F(SettingsPagesViewTest, RemovingTheLastPinsLeavesTheEmptyStateWithTheSearchKey) {
    PinStore pins;
    pins.globalPins = {{"View", "Show Ruler"}};
    pins.appPins = {{"org.zeta", {{"Format", "Bold"}}}, {"com.alpha", {{"Edit", "Find"}}}};
    model->setPins(pins);
    PinsTab page(*model, services());
    present(page);

    auto sections = page.pinSections();
    ASSERT_EQ(sections.size(), 3u);
    // App sections follow the global section sorted by identifier, not by the order they were
    // stored in.
    EXPECT_EQ(sections[1]->header()->title(), "Pins for com.alpha");
    EXPECT_EQ(sections[2]->header()->title(), "Pins for org.zeta");
    // Only the global section's footer adds the sentence about apps with pins of their own.
    EXPECT_EQ(sections[0]->footer()->text(),
              "Drag or use the arrows to reorder. The first pin takes place 1 on the strip. In an "
              "app with pins or custom commands of its own, these come after them.");
    EXPECT_EQ(sections[1]->footer()->text(),
              "Drag or use the arrows to reorder. The first pin takes place 1 on the strip.");
    // While any pin remains, the page shows no empty state.
    EXPECT_EQ(page.emptyState(), nullptr);

    page.rows("com.alpha").front()->remove()->click();
    // Removing an app's only pin erases the app's entry from appPins rather than leaving an empty
    // list.
    EXPECT_TRUE(model->pins()->appPins.find("com.alpha") == model->pins()->appPins.end());
    // The section count only drops after deferred deletions run in settle().
    settle(page, 640);
    EXPECT_EQ(page.pinSections().size(), 2u) << "the app's section went with its last pin";
    page.rows("org.zeta").front()->remove()->click();
    page.rows(std::nullopt).front()->remove()->click();
    EXPECT_TRUE(model->pins()->globalPins.empty());
    settle(page, 640);

    WindowStateView* empty = page.emptyState();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), "No pins yet");
    // The expected key text is built with the same KeyNames and QtText conversions from the
    // current preference, so the test does not depend on the default key.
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
    // No settle is needed here: the empty state's detail updates as soon as the preference
    // changes.
    EXPECT_TRUE(page.emptyState()->detail().contains("(Ctrl+Shift+K)"));
    // With the fixture's editor process forgotten, the button's title no longer names an app and
    // the button is disabled.
    model->forgetProcess(editorPid);
    settle(page, 640);
    search = page.emptyState()->button("Search Menus…");
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->isEnabled());
}

TEST_F(SettingsPagesViewTest, PinsSayWhereTheStripPutsThemAndWhyOneGetsNoPlace) {
    // Four pinned URL commands fill four of the strip's six places before any pin.
    std::vector<CustomAction> commands;
    for (const char* name : {"Debian Site", "Debian Wiki", "Bug Tracker", "Packages"}) {
        commands.emplace_back(UUID::nameBased(name), name, "link", CustomActionKind::url,
                              "https://www.debian.org", std::nullopt, true);
    }
    model->setActions(commands);
    PinStore pins;
    pins.globalPins = {{"Edit", "Copy"}, {"Edit", "Paste"}, {"Edit", "Select All"}};
    model->setPins(pins);
    PinsTab page(*model, services());
    present(page);

    SettingsSection* section = page.pinSections().front();
    // The place of the first pin is the number of pinned commands plus one: 4 + 1 gives place 5.
    EXPECT_EQ(section->footer()->text(),
              "Drag or use the arrows to reorder. The first pin takes place 5 on the strip, after "
              "4 custom commands. In an app with pins or custom commands of its own, these come "
              "after them.");
    auto rows = page.rows(std::nullopt);
    ASSERT_EQ(rows.size(), 3u);
    // isVisibleTo(row) is used instead of isVisible(), so the check holds whether or not the row
    // itself is shown yet.
    EXPECT_FALSE(rows[1]->note()->isVisibleTo(rows[1]));
    ASSERT_TRUE(rows[2]->note()->isVisibleTo(rows[2]));
    // Four commands plus two pins take all six places, so the third pin is the one left off.
    const QString leftOff =
        "Won't show: the strip's six places go to 4 custom commands and the 2 pins above.";
    EXPECT_EQ(rows[2]->note()->text(), leftOff);
    // The row's accessible description repeats the note, so screen readers hear why the pin is
    // left off.
    EXPECT_EQ(rows[2]->accessibleDescription(), leftOff);

    // Moved up, "Select All" takes the place "Paste" leaves, on the page as on the strip.
    act(rows[2], "Move Up");
    rows = page.rows(std::nullopt);
    EXPECT_FALSE(rows[1]->note()->isVisibleTo(rows[1]));
    EXPECT_EQ(rows[2]->note()->text(), leftOff);
    EXPECT_EQ(rows[2]->path(), (Path{"Edit", "Paste"}));

    // A command switched off in the strip gives its place to the last pin.
    model->setActionPinned(commands[0].id, false);
    // Unpinning a command updates the existing rows instead of rebuilding them.
    EXPECT_EQ(page.rows(std::nullopt), rows) << "the rows stay";
    EXPECT_FALSE(rows[2]->note()->isVisibleTo(rows[2]));
    EXPECT_TRUE(section->footer()->text().contains("takes place 4 on the strip, after 3 custom"));
}

// An app named by a megabyte of text, as a settings file or a desktop entry may name one: each
// heading stays one line, cut with an ellipsis, and a pin the strip has no place for keeps its
// note whole under its title, the row as tall as both.
TEST_F(SettingsPagesViewTest, AMegabyteAppNameKeepsHeadingsOnOneLineAndNotesWhole) {
    const std::string longID = "com.example.long";
    // Two names of at least 1 << 20 = 1048576 characters each: one unbroken run of W, and one made
    // of the 18-character phrase repeated 58255 times, 1048590 characters with spaces where lines
    // could wrap.
    for (const std::string& name : {std::string(1 << 20, 'W'), [] {
                                        std::string words;
                                        while (words.size() < (1u << 20)) {
                                            words += "Wordy Application ";
                                        }
                                        return words;
                                    }()}) {
        AppSetStore sets;
        sets.store(AppSet{longID, name, {}, false});
        model->setAppSets(sets);
        std::vector<CustomAction> commands;
        // The four pinned commands come first in an app with pins of its own, so only two of the
        // app's three pins get a place.
        for (const char* command : {"Debian Site", "Debian Wiki", "Bug Tracker", "Packages"}) {
            commands.emplace_back(UUID::nameBased(command), command, "link", CustomActionKind::url,
                                  "https://www.debian.org", std::nullopt, true);
        }
        model->setActions(commands);
        PinStore pins;
        pins.globalPins = {{"Edit", "Copy"}};
        pins.appPins = {{longID, {{"Edit", "Copy"}, {"Edit", "Paste"}, {"Edit", "Select All"}}}};
        model->setPins(pins);
        // Each look builds a new page from the same model, so the layout is checked in both
        // palettes.
        for (const bool dark : {false, true}) {
            PinsTab page(*model, services());
            present(page, dark);

            const auto sections = page.pinSections();
            for (SettingsSection* section : sections) {
                // The header's first QLabel child is taken as its title.
                auto* title = section->header()->findChild<QLabel*>();
                ASSERT_NE(title, nullptr);
                const QFontMetrics metrics(title->font());
                // One line means the label is no taller than the font's line height plus 4 pixels
                // of slack.
                EXPECT_LE(title->height(), metrics.height() + 4)
                    << "one line: " << title->text().left(40).toStdString();
                EXPECT_LE(title->width(), page.column()->width());
            }
            ASSERT_EQ(sections.size(), 2u);
            // The accessible name keeps the full app name even though the visible title is cut;
            // the check compares the prefix and the first 40 characters.
            EXPECT_TRUE(sections[1]->accessibleName().startsWith(
                PinsPage::appHeaderPrefix + QString::fromStdString(name.substr(0, 40))))
                << "the heading is read whole";

            const auto rows = page.rows(longID);
            ASSERT_EQ(rows.size(), 3u);
            PinRow* last = rows[2];
            ASSERT_TRUE(last->note()->isVisibleTo(last)) << "the third pin has no place";
            SettingsLabel* note = last->note();
            const SettingsLabel* title = nullptr;
            // The pin's title is the label whose text ends with Select All; if several match, the
            // last one found is used.
            for (const SettingsLabel* label : last->findChildren<SettingsLabel*>()) {
                if (label->text().endsWith("Select All")) {
                    title = label;
                }
            }
            ASSERT_NE(title, nullptr);
            EXPECT_GE(note->y(), title->geometry().bottom()) << "the note stands under the title";
            EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "the note is whole";
            EXPECT_LE(note->geometry().bottom(), last->height()) << "inside its row";
            // The row's top right corner maps inside the page width, so the long name does not
            // push the row wider than the page.
            EXPECT_LE(last->mapTo(&page, QPoint(last->width(), 0)).x(), page.width());
            // The picture is kept only for the all-W name; the other name begins with "Wo", so its
            // second character fails the check.
            if (name.front() == 'W' && name[1] == 'W') {
                EXPECT_TRUE(testing::keepPictureOnDesktop(
                    page, dark, 16,
                    dark ? "settings-pins-long-name-dark" : "settings-pins-long-name"));
            }
        }
    }
}

TEST_F(SettingsPagesViewTest, RemovedDefaultCommandsFollowTheEmptyStateAndComeBackWithRestore) {
    PinStore pins;
    // A hidden preset for an app with no stored name: the page shows the empty state and the
    // removed-commands section together.
    pins.hiddenPresets = {{"com.unknown.app", {{"File", "Save"}}}};
    model->setPins(pins);
    PinsTab page(*model, services());
    present(page);

    EXPECT_NE(page.emptyState(), nullptr);
    ASSERT_NE(page.removedSection(), nullptr);
    ASSERT_EQ(page.removedRows().size(), 1u);
    SettingsActionRow* row = page.removedRows().front();
    EXPECT_EQ(actionsOf(row), QStringList{"Restore"});
    // With no app set naming com.unknown.app, the row is named by its identifier.
    EXPECT_TRUE(row->accessibleName().contains("com.unknown.app")) << "named by its identifier";
    // Restore empties hiddenPresets at once; the section itself goes only after settle() runs
    // deferred deletions.
    act(row, "Restore");
    EXPECT_TRUE(model->pins()->hiddenPresets.empty());
    settle(page, 640);
    EXPECT_EQ(page.removedSection(), nullptr);
}

// ---- Features & Access
// ---------------------------------------------------------------------------

struct FeaturesOnDesktopTest : SettingsPagesViewTest {
    // Default member initializers run before the constructor body, so accessibility exists when
    // the dependencies are built.
    std::shared_ptr<SimAccessibility> accessibility = std::make_shared<SimAccessibility>(desktop);

    FeaturesOnDesktopTest() {
        auto deps = dependencies();
        deps.reader = std::make_shared<TreeMenuReader<LiveAXSource>>(
            accessibility, std::make_shared<SimRunningApplications>(desktop), loop,
            SystemClock::shared());
        deps.accessibility = accessibility;
        // The fixture's model is released before makeModel builds its replacement from the changed
        // dependencies.
        model.reset();
        makeModel(std::move(deps));
    }
};

TEST_F(FeaturesOnDesktopTest, AccessIsShownAsTheAccessibilityStandInReportsIt) {
    // While access is untrusted, the model keeps a trust timer running and the page shows Off in
    // the warning role.
    desktop->setTrusted(false);
    FeaturesTab page(*model, services());
    present(page);
    EXPECT_EQ(page.permission()->text(), "Off");
    EXPECT_EQ(page.permission()->role(), WindowPalette::Role::warning);
    EXPECT_TRUE(model->trustTimerRunning());
    EXPECT_TRUE(page.openSettings()->isVisibleTo(&page));

    // Clicking the settings button asks the desktop's prompt once.
    page.openSettings()->click();
    EXPECT_EQ(desktop->promptCount(), 1) << "asking is what turns access on here";

    // Granted meanwhile: the model's next check shows it without any action on the page.
    desktop->setTrusted(true);
    // Advancing the loop by one trust interval runs one check, which finds access granted, updates
    // the page and stops the timer.
    loop.advance(StripModel::trustInterval);
    EXPECT_EQ(page.permission()->text(), "On");
    EXPECT_EQ(page.permission()->symbol(), "checkmark.circle.fill");
    EXPECT_FALSE(model->trustTimerRunning());
    EXPECT_FALSE(page.openSettings()->isVisibleTo(&page))
        << "no button to turn on what is on already";
}

TEST_F(SettingsPagesViewTest, BrowserMeetingsFollowMeetingModeAndChromesRefusalShowsOnlyWhileOn) {
    // Browser meetings stored on while meeting mode is off: the toggle is disabled but still shows
    // the stored value.
    setPrefs([](StripPreferences& p) {
        p.meetingMode = false;
        p.browserMeetings = true;
    });
    FeaturesTab page(*model, services());
    present(page);
    FeatureToggle* browser = page.browserMeetings();
    EXPECT_FALSE(browser->isEnabled());
    EXPECT_TRUE(browser->control()->isChecked()) << "the stored value stays shown";

    // The index 2 ties the test to the order of the page's toggles.
    page.toggles()[2]->control()->click();  // Meeting mode
    EXPECT_TRUE(model->prefs()->meetingMode);
    EXPECT_TRUE(browser->isEnabled());
    // Turning meeting mode on enables the browser toggle without changing its stored value.
    EXPECT_TRUE(model->prefs()->browserMeetings);

    // Three help lines, all shown in order; the info button holds the first.
    ASSERT_EQ(browser->helpLines().size(), 3u);
    EXPECT_EQ(browser->helpLines()[0]->text(),
              "Google Meet and Microsoft Teams calls get the same commands. Off by default.");
    EXPECT_TRUE(browser->helpLines()[2]->isVisible());
    // The info button's help text is the first help line.
    EXPECT_EQ(browser->label()->info()->help(), browser->helpLines()[0]->text());

    EXPECT_FALSE(page.chromeNote()->isVisible());
    // Setting chromeDenied shows the note at once, with no settle.
    model->meeting()->chromeDenied.set(true);
    EXPECT_TRUE(page.chromeNote()->isVisible());
    // Turning browser meetings off hides the note even though chromeDenied stays true.
    browser->control()->click();
    EXPECT_FALSE(model->prefs()->browserMeetings);
    EXPECT_TRUE(model->meeting()->chromeDenied.get());
    EXPECT_FALSE(page.chromeNote()->isVisible()) << "browser meetings off: no warning";

    // The details stay collapsed until the details button is clicked.
    EXPECT_FALSE(page.detailsContent()->isVisible());
    page.detailsButton()->click();
    EXPECT_TRUE(page.detailsContent()->isVisible());
}

TEST_F(SettingsPagesViewTest, SuggestionSwitchesAskToClearOnlyWhenBothGoOffWithACountedLog) {
    // One recorded run makes the usage log non-empty, which the question about clearing needs.
    recordRun("com.example.editor", "Edit", "Find");
    FeaturesTab page(*model, services());
    present(page);
    SuggestionsSection* section = page.suggestions();

    // Turning suggestions off also disables and unchecks auto-add, with no alert while tips are
    // still on.
    section->suggestions()->control()->click();
    loop.runPending();
    EXPECT_TRUE(alerts.asked.empty()) << "tips still on";
    EXPECT_FALSE(section->autoAdd()->isEnabled());
    EXPECT_FALSE(section->autoAdd()->control()->isChecked());

    // With both switches off, the question is asked from the loop after the click ends, not during
    // the click.
    section->tips()->control()->click();
    EXPECT_TRUE(alerts.asked.empty()) << "only once the change has ended";
    EXPECT_FALSE(section->tips()->control()->isChecked());
    loop.runPending();
    EXPECT_EQ(alerts.messages(), std::vector<std::string>{"Clear usage data too?"});
    // After an answer with the first button, the recorded log is still there.
    alerts.answerLast(Alert::firstButton);
    EXPECT_FALSE(center->log.isEmpty());

    // The clear button asks its own, separate question.
    section->clearButton()->click();
    EXPECT_EQ(alerts.messages().back(), "Clear usage data?");
}

TEST_F(SettingsPagesViewTest, RemovingANeverSuggestedCommandTakesItsRowAwayAndSavesTheState) {
    // One refusal names a command and one has an empty path, which gives the second row an empty
    // quoted title.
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

    // One row is removed by its button and the other by its accessibility action; after the first
    // removal, front() is the row that remains.
    remove->click();
    act(page.suggestions()->neverRows().front(), "Remove");
    EXPECT_TRUE(page.suggestions()->neverRows().empty());
    // After a flush, the saved usage state reloaded from defaults has no never-suggested entries.
    model->persistence().flush();
    EXPECT_TRUE(UsageStore::loadState(defaults).never.empty());
    EXPECT_GT(defaults.writesOf(UsageStore::stateKey), 0);
}

// ---- About
// ---------------------------------------------------------------------------------------

TEST_F(SettingsPagesViewTest, AboutShowsTheVersionTheBadgeAndTheWelcomeButton) {
    SimProcessEnvironment process;
    // The short version and the build number are joined as "Version short (build)"; with BETA in
    // the short version, the page shows a beta badge.
    process.info = {{"CFBundleShortVersionString", "2.1 BETA 3"}, {"CFBundleVersion", "57"}};
    auto with = services();
    // The process environment is passed by pointer, so it must outlive the pages built from these
    // services.
    with.process = &process;
    AboutTab page(with);
    present(page);
    EXPECT_EQ(page.versionLine()->text(), "Version 2.1 BETA 3 (57)");
    ASSERT_NE(page.betaBadge(), nullptr);
    EXPECT_EQ(page.betaBadge()->accessibleName(), "Beta build");
    EXPECT_EQ(page.privacyText(), "Menus are read on this computer only.");
    // With no updater in the services, the page shows a notice instead of the auto-check row and
    // the check button.
    ASSERT_NE(page.notice(), nullptr) << "updates are off without an updater";
    EXPECT_EQ(page.autoCheckRow(), nullptr);
    EXPECT_EQ(page.checkButton(), nullptr);
    page.welcomeButton()->click();
    EXPECT_EQ(tours, 1);

    // Without a build number and without BETA, the version line has no parentheses and the page
    // shows no badge.
    process.info = {{"CFBundleShortVersionString", "2.1"}};
    // This page is never presented; its accessors are read straight after construction.
    AboutTab plain(with);
    EXPECT_EQ(plain.betaBadge(), nullptr);
    EXPECT_EQ(plain.versionLine()->text(), "Version 2.1");
}

// ---- Pictures
// ------------------------------------------------------------------------------------

// docs/settings-pins.png, settings-features.png (and -dark), settings-about.png.
TEST_F(SettingsPagesViewTest, PicturesOfThePages) {
    // Pins, app pins and one hidden preset, so the pins picture shows every kind of section.
    PinStore pins;
    pins.globalPins = {{"View", "Show Ruler"}, {"Insert", "Table"}, {"File", "Export as PDF…"}};
    pins.appPins = {{"com.example.editor", {{"Format", "Font", "Bold"}, {"Edit", "Find…"}}}};
    pins.hiddenPresets = {{"com.example.viewer", {{"View", "Actual Size"}}}};
    model->setPins(pins);
    {
        // The block scope destroys this page before the features pages are built.
        PinsTab page(*model, services());
        present(page);
        EXPECT_TRUE(testing::keepPictureOnDesktop(page, false, 16, "settings-pins"));
    }
    recordRun("com.example.editor", "Edit", "Find");
    refuse("com.example.editor", {"Format", "Bold"});
    model->meeting()->chromeDenied.set(true);
    setPrefs([](StripPreferences& p) { p.browserMeetings = true; });
    model->meeting()->chromeDenied.set(true);
    // With the reader untrusted, the features pictures show access as off.
    reader->trusted = false;
    for (const bool dark : {false, true}) {
        FeaturesTab page(*model, services());
        present(page, dark);
        EXPECT_TRUE(testing::keepPictureOnDesktop(
            page, dark, 16, dark ? "settings-features-dark" : "settings-features"));
    }
    {
        SimProcessEnvironment process;
        // About picture with plain version and build strings, so the page shows no badge.
        process.info = {{"CFBundleShortVersionString", "0.1.0"}, {"CFBundleVersion", "0.1.0"}};
        auto with = services();
        with.process = &process;
        AboutTab page(with);
        present(page);
        EXPECT_TRUE(testing::keepPictureOnDesktop(page, false, 16, "settings-about"));
    }
}

}  // namespace
}  // namespace vz::test
