// The status menu as the user opens it, and the commands its rows run, over a real strip model
// and a stand-in strip panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/DesktopBackend.hpp"
#include "app/OnboardingWindow.hpp"
#include "app/OnboardingWindowController.hpp"
#include "app/SettingsHost.hpp"
#include "app/SettingsWindow.hpp"
#include "app/StatusItem.hpp"
#include "app/UpdateController.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/onboarding/OnboardingModel.hpp"
#include "support/QtTestApp.hpp"
#include "support/ShellFixture.hpp"

namespace vz {
namespace {

using testing::Shell;

struct StatusMenuTest : ::testing::Test {
    // The body runs only after app, loop, shell and menu are built, so the unreachable bus address
    // is in place before any test calls shell.launch() but not while Shell is being constructed;
    // LaunchMakesTheItem relies on it when it expects no intents.
    StatusMenuTest() {
        // No session bus: the intents are not offered (their own test runs on a private bus).
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vuviduzo-test-bus");
    }

    // Made before the menu.
    QApplication& app = testing::qtApp();
    // Time and queued work move only when a test calls advance or runPending, so a snooze end or a
    // deferred alert can be checked at an exact moment; the same loop is passed as both of Shell's
    // constructor arguments.
    ManualLoop loop;
    Shell<ManualLoop> shell{loop, loop};
    QMenu menu;

    // Dereferences shell.delegate without a check, so every test assumes the fixture's Shell has
    // made one.
    AppDelegate& delegate() { return *shell.delegate; }

    // Opens the menu as the system does (filled afresh) and answers its rows' texts.
    QStringList open() {
        // Rebuilds the rows from the model's current state, so each open() shows changes made
        // since the last one, such as a lost trust or a new hot key.
        delegate().menuNeedsUpdate(menu);
        QStringList rows;
        for (QAction* action : menu.actions()) {
            // Separators become "---" so a whole menu can be compared against one QStringList.
            rows << (action->isSeparator() ? QStringLiteral("---") : action->text());
        }
        return rows;
    }
    // Answers the first action whose text matches exactly, or nullptr; tests use nullptr to show
    // that a row is absent in the current state.
    QAction* row(const QString& title) {
        for (QAction* action : menu.actions()) {
            if (action->text() == title) {
                return action;
            }
        }
        return nullptr;
    }
    // Opens the menu and chooses the row.
    void choose(const QString& title) {
        // Opens first so the lookup sees freshly built actions rather than ones from an earlier
        // state.
        open();
        QAction* action = row(title);
        // A failed ASSERT in this helper returns from choose() only; the calling test keeps
        // running and its later expectations then fail.
        ASSERT_NE(action, nullptr) << title.toStdString();
        ASSERT_TRUE(action->isEnabled()) << title.toStdString();
        action->trigger();
    }
};

TEST_F(StatusMenuTest, RowsCarryTheirKeysSymbolsAndStates) {
    const QStringList rows = open();
    EXPECT_EQ(rows, (QStringList{"Vuviduzo", "Show Strip", "Find a Command…", "Edit Strip…", "---",
                                 "Turn Off for Editor", "Snooze for 1 Hour", "---",
                                 "Welcome and Tips…", "Check Accessibility Support…", "Settings…",
                                 "Check for Updates…", "---", "Quit Vuviduzo"}));
    // Fourteen entries in all, separators included; LaunchMakesTheItem expects the same count
    // right after launch.
    EXPECT_FALSE(row("Vuviduzo")->isEnabled()) << "the header cannot be chosen";
    EXPECT_TRUE(row("Vuviduzo")->font().bold());
    // The strip's hot key out of the box is Control-Option-Space: Meta and Alt here.
    EXPECT_EQ(row("Show Strip")->shortcut(),
              QKeySequence(Qt::MetaModifier | Qt::AltModifier | Qt::Key_Space));
    // And the menu writes it as this desktop does.
    EXPECT_EQ(row("Show Strip")->shortcut().toString(QKeySequence::NativeText), "Super+Alt+Space");
    EXPECT_EQ(row("Settings…")->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Comma));
    EXPECT_EQ(row("Quit Vuviduzo")->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Q));

    // Marking the reader untrusted is not enough on its own; refreshTrust makes the model see it,
    // and the next open swaps the check row for the turn-on row.
    shell.reader->trusted = false;
    shell.model().refreshTrust();
    open();
    ASSERT_NE(row("Turn On Accessibility Support"), nullptr);
    EXPECT_FALSE(row("Turn On Accessibility Support")->icon().isNull());
    EXPECT_EQ(row("Check Accessibility Support…"), nullptr);

    StripPreferences prefs = *shell.model().prefs();
    // The expectation below shows how the flags map: command becomes Control and option becomes
    // Alt.
    prefs.hotKey = HotKey{40, HotKey::command | HotKey::option, "K"};
    shell.model().setPrefs(prefs);
    open();
    EXPECT_EQ(row("Show Strip")->shortcut(),
              QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::Key_K));
}

TEST_F(StatusMenuTest, TurningOffTheFrontAppHidesTheStripAndTurningOnDoesNotOpenIt) {
    // With the stub marked shown, turning the app off is expected to hide it exactly once.
    shell.strip->shown = true;
    choose("Turn Off for Editor");
    EXPECT_EQ(shell.model().pause()->offApps, std::set<std::string>{"com.example.editor"});
    EXPECT_EQ(shell.defaults->value(StripPause::Key::offApps),
              DefaultsValue(DefaultsValue::Array{"com.example.editor"}))
        << "saved at once";
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"hide"});

    shell.strip->calls.clear();
    choose("Turn On for Editor");
    EXPECT_TRUE(shell.model().pause()->offApps.empty());
    EXPECT_TRUE(shell.strip->calls.empty()) << "the strip is not opened";

    // A target with no bundle id offers no Turn Off row, and toggleFrontApp leaves offApps
    // untouched.
    shell.model().switchTarget(9, "Tool", std::nullopt);
    EXPECT_FALSE(open().contains("Turn Off for Tool"));
    delegate().toggleFrontApp();
    EXPECT_TRUE(shell.model().pause()->offApps.empty()) << "an app without bundle id is left alone";
}

TEST_F(StatusMenuTest, SnoozeHidesTheStripForAnHourAndResumeEndsItWithoutOpening) {
    shell.strip->shown = true;
    choose("Snooze for 1 Hour");
    // The loop does not move on its own, so now() here is the moment of the choice; for example,
    // snoozing at t gives t + 3600.
    const Date end = loop.now() + 3600;
    EXPECT_EQ(shell.model().pause()->snoozedUntil, end);
    EXPECT_EQ(shell.defaults->date(StripPause::Key::snoozedUntil), end);
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"hide"});

    QStringList rows = open();
    EXPECT_FALSE(rows.contains("Snooze for 1 Hour"));
    EXPECT_TRUE(rows.contains("Resume"));
    ASSERT_GT(rows.indexOf("Resume"), 0);
    // The row just above Resume is a disabled note; its time depends on the formatter, so only the
    // prefix is checked.
    const QString note = rows.at(rows.indexOf("Resume") - 1);
    EXPECT_TRUE(note.startsWith("Snoozed until ")) << note.toStdString();
    EXPECT_FALSE(row(note)->isEnabled());

    // Snoozing again after 600 seconds starts a fresh hour rather than keeping the old end: t +
    // 600 + 3600, not t + 3600.
    loop.advance(600);
    delegate().snooze();
    EXPECT_EQ(shell.model().pause()->snoozedUntil, loop.now() + 3600) << "a new hour from now";

    shell.strip->calls.clear();
    choose("Resume");
    EXPECT_EQ(shell.model().pause()->snoozedUntil, std::nullopt);
    EXPECT_FALSE(shell.defaults->contains(StripPause::Key::snoozedUntil));
    EXPECT_TRUE(shell.strip->calls.empty());

    delegate().snooze();
    // Advancing exactly 3600 brings now() level with the end, and the snooze already counts as
    // over, so the snooze row comes back.
    loop.advance(3600);
    EXPECT_TRUE(open().contains("Snooze for 1 Hour")) << "the end has passed";
}

TEST_F(StatusMenuTest, StripCommandsOpenTheStripAndEditingWaitsForItToShow) {
    choose("Show Strip");
    choose("Edit Strip…");
    // Edit first shows the strip with force and only then begins editing, hence two show(force)
    // calls before beginEditing.
    EXPECT_EQ(shell.strip->calls,
              (std::vector<std::string>{"show(force)", "show(force)", "beginEditing"}));

    shell.strip->calls.clear();
    shell.strip->shown = false;
    delegate().useStrip(delegate().model(), nullptr);
    delegate().editStrip();
    delegate().showStrip();
    EXPECT_TRUE(shell.strip->calls.empty()) << "without a strip panel nothing happens";

    delegate().useStrip(delegate().model(), shell.strip);
    choose("Find a Command…");
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"show(force)"})
        << "search opens over the strip";
}

TEST_F(StatusMenuTest, TheHotKeyLeavesShowingOrHidingToTheStrip) {
    // Both calls go to the strip as toggle whatever shown says; the delegate does not pick show or
    // hide itself.
    delegate().toggleStrip();
    shell.strip->shown = true;
    delegate().toggleStrip();
    EXPECT_EQ(shell.strip->calls, (std::vector<std::string>{"toggle", "toggle"}));
}

TEST_F(StatusMenuTest, CheckingAccessAnswersWithAnAlertOrTheWelcomeFlow) {
    choose("Check Accessibility Support…");
    ASSERT_FALSE(shell.reader->scans.empty()) << "the front app's menus are read";
    // Scans are answered by the stub, and the alert appears only after runPending, so it is
    // delivered through the loop.
    shell.reader->answerAll(12);
    loop.runPending();
    ASSERT_EQ(shell.alerts->shown.size(), 1u);
    EXPECT_EQ(shell.alerts->shown[0].message, "Accessibility is working");
    EXPECT_EQ(shell.alerts->shown[0].informativeText, "Vuviduzo can read the menus of your apps.");
    EXPECT_EQ(shell.alerts->shown[0].buttons, std::vector<std::string>{"OK"});

    // Without trust the check raises no second alert and opens the onboarding window on the access
    // flow instead.
    shell.reader->trusted = false;
    delegate().checkAccess();
    loop.runPending();
    EXPECT_EQ(shell.alerts->shown.size(), 1u);
    ASSERT_TRUE(delegate().onboarding());
    EXPECT_EQ(*delegate().onboarding()->model().flow(), OnboardingFlow::accessFlow());
    EXPECT_TRUE(delegate().onboarding()->window().isVisible());

    // Asked again while it is open, the window comes forward as it is.
    choose("Welcome and Tips…");
    // Choosing the welcome row while onboarding is open keeps the access step rather than
    // restarting at welcome.
    EXPECT_EQ(delegate().onboarding()->model().flow()->step, OnboardingStep::access);
}

TEST_F(StatusMenuTest, SettingsOpensTheOneSettingsWindow) {
    // Launch comes before choosing, and the window pointer is kept after close, so the second
    // choice reuses the same object.
    shell.launch();
    choose("Settings…");
    ASSERT_NE(delegate().settingsWindow(), nullptr);
    const SettingsWindow* first = delegate().settingsWindow().get();
    EXPECT_TRUE(first->isVisible());
    first->host().close();
    choose("Settings…");
    EXPECT_EQ(delegate().settingsWindow().get(), first) << "made once and kept";
    EXPECT_TRUE(first->isVisible());
    first->host().close();
}

TEST_F(StatusMenuTest, TheWelcomeRowOpensTheWelcomeWindowAndClosingItMarksTheFlowDone) {
    choose("Welcome and Tips…");
    ASSERT_TRUE(delegate().onboarding());
    EXPECT_EQ(*delegate().onboarding()->model().flow(), OnboardingFlow::welcomeFlow());
    EXPECT_FALSE(shell.defaults->contains("settings.v1.onboardingDone"));

    delegate().onboarding()->closeWindow();
    // Closing the window records completion at once, but the controller is released only after the
    // loop runs its pending work.
    EXPECT_EQ(shell.defaults->boolean("settings.v1.onboardingDone"), true);
    loop.runPending();
    EXPECT_FALSE(delegate().onboarding()) << "the next request builds a new window";
}

TEST_F(StatusMenuTest, TheUpdateRowOpensTheDownloadPageForTheChosenChannel) {
    shell.launch();
    open();
    QAction* update = row("Check for Updates…");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->toolTip(), "Downloads the latest Vuviduzo from the website.");
    // The URL is recorded as soon as the row fires; runPending then confirms that no alert follows
    // a successful open.
    update->trigger();
    EXPECT_EQ(shell.workspace->openedURLs(),
              std::vector<std::string>{"https://vuviduzo.app/download"});
    loop.runPending();
    EXPECT_TRUE(shell.alerts->shown.empty()) << "opened: nothing to tell";

    // A page the desktop cannot open is told with the desktop's reason, as a link is.
    const std::string reason =
        "xdg-open, which opens links on this desktop, is not installed (Debian package "
        "xdg-utils).";
    // Makes the next open fail with this reason; the alert joins the URL and the reason after a
    // colon.
    shell.workspace->setOpenURLError(reason);
    open();
    row("Check for Updates…")->trigger();
    loop.runPending();
    ASSERT_EQ(shell.alerts->shown.size(), 1u);
    EXPECT_EQ(shell.alerts->shown[0].message, "The download page could not be opened");
    EXPECT_EQ(shell.alerts->shown[0].informativeText,
              "Vuviduzo could not open https://vuviduzo.app/download: " + reason);
    EXPECT_EQ(shell.alerts->shown[0].buttons, std::vector<std::string>{"OK"});
    // Cleared so later triggers in this test open normally again.
    shell.workspace->setOpenURLError(std::nullopt);

    StripPreferences prefs = *shell.model().prefs();
    // On the beta channel the row's tooltip becomes UpdateChannel::helpWhileOff() instead of the
    // download text.
    prefs.updateChannel = UpdateChannel::beta;
    shell.model().setPrefs(prefs);
    open();
    EXPECT_EQ(row("Check for Updates…")->toolTip().toStdString(), UpdateChannel::helpWhileOff());
}

TEST_F(StatusMenuTest, LaunchMakesTheItemAndSaysOnceWhatTheDesktopLacks) {
    shell.launch();
    ASSERT_NE(delegate().statusItem(), nullptr);
    // The item fills its menu once when it is made, with the same 14 rows that open() lists.
    EXPECT_EQ(delegate().statusItem()->menu().actions().size(), 14) << "filled once when made";
    EXPECT_EQ(delegate().intents(), nullptr);
    // Three notes in fixed order: the desktop's reason, the missing tray, then the missing session
    // bus that the fixture's constructor arranged.
    ASSERT_EQ(shell.said.size(), 3u);
    EXPECT_EQ(shell.said[0], shell.delegate->desktop()->reason) << "which desktop it runs on";
    EXPECT_EQ(shell.said[1],
              "the desktop shows no tray icons, so Vuviduzo has no menu icon; the strip's hot key "
              "and the actions other programs call keep working.");
    EXPECT_TRUE(shell.said[2].starts_with(
        "the strip's actions are not offered to other programs: there is no session bus"))
        << shell.said[2];
    EXPECT_FALSE(delegate().updates()->isEnabled()) << "no feed is configured";
    EXPECT_EQ(shell.defaults->string("settings.v1.lastLaunchedBuild"), "1");
}

TEST_F(StatusMenuTest, AReminderPutsTheBadgeOnTheIcon) {
    shell.launch();
    ASSERT_NE(delegate().statusItem(), nullptr);
    EXPECT_FALSE(delegate().statusItem()->badge());
    // The badge follows the update session: it is set when an update is about to be shown and
    // cleared when the session finishes.
    delegate().updates()->standardWillHandleShowingUpdate(false, false);
    EXPECT_TRUE(delegate().statusItem()->badge());
    delegate().updates()->standardWillFinishUpdateSession();
    EXPECT_FALSE(delegate().statusItem()->badge());
}

}  // namespace
}  // namespace vz
