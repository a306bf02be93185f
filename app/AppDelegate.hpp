#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Defaults.hpp"
#include "core/base/Expected.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Subscription.hpp"
#include "core/commands/ActionRunner.hpp"
#include "core/commands/AlertPresenter.hpp"
#include "core/configuration/StripPreferences.hpp"
#include "core/onboarding/OnboardingFlow.hpp"
#include "core/settings/SettingsTab.hpp"
#include "core/shell/SavedStripChoice.hpp"
#include "core/shell/SettingsProblemNotice.hpp"
#include "core/shell/StatusMenu.hpp"
#include "core/shell/StripIntentKind.hpp"
#include "core/suggestions/SuggestGate.hpp"
#include "platform/api/ProcessEnvironment.hpp"
#include "platform/api/SoftwareUpdater.hpp"
#include "platform/api/Workspace.hpp"

class QDBusServiceWatcher;
class QMenu;

namespace vz {

class StripModel;
class StripPanelController;
class SearchPanelController;
class CheatSheetController;
class StatusItem;
class UpdateController;
class HotKeyCenter;
class SimulatedDesktopWindow;
class SimulatedDesktopActivity;
class SimKeyEventPoster;
class DisplaySettings;
class ApplicationPalette;
class ScreenReader;
struct DesktopBackend;
class StripPanelControl;
class StripIntents;
class SettingsWindow;
struct SettingsPageServices;
class FileDisplayNames;
class InstalledApplications;
class PerfTestRunner;
class InputEventTime;
class OnboardingWindowController;

// What the delegate is built over.
struct AppServices {
    MainLoop& loop;
    Clock& clock;
    const ProcessEnvironment& process;
    std::shared_ptr<Defaults> defaults;  // the standard domain
    // Runs the custom commands' processes; every one still running is killed at termination.
    std::shared_ptr<ActionRunner> actionRunner = nullptr;
    // The desktop the program reads and drives apps on, with the user's input and displays;
    // none: everything simulated.
    std::shared_ptr<DesktopBackend> desktop = nullptr;
    // Finds and opens apps (Open Saved Strip) and web pages (the update row); none: no app is
    // found, and pages open through the desktop's handler.
    std::shared_ptr<Workspace> workspace = nullptr;
    // Shows the access check's answer; none: it is written to standard error.
    std::shared_ptr<AlertPresenter> alerts = nullptr;
    // Makes the software updater; none: this system has no updater.
    std::shared_ptr<SoftwareUpdaterFactory> updaters = nullptr;
    // Where the program says what it cannot do; none: standard error.
    std::function<void(const std::string&)> report = nullptr;
    // Ends the program with an exit status (a perf run does once its report is written: 1 when
    // it could not be written); none: the application quits with it.
    std::function<void(int status)> quit = nullptr;
    // Starts the perf run once the launch made it; none: it starts at once.
    std::function<void(PerfTestRunner&)> startPerfRun = nullptr;
    // Makes the perf run's own settings store under a name; none when it cannot. None: in memory.
    std::function<std::shared_ptr<Defaults>(const std::string&)> perfSuite = nullptr;
};

// The application delegate: builds the controllers when launching finishes, wires them together
// and tears them down in a fixed order before the process ends. Main thread only.
class AppDelegate : public std::enable_shared_from_this<AppDelegate> {
  public:
    explicit AppDelegate(AppServices services);
    ~AppDelegate();

    // Entry points called by the application.
    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    // What the launch read from the environment.
    bool showOnLaunch() const { return showOnLaunch_; }
    const std::optional<std::string>& perfTestOutput() const { return perfTestOutput_; }
    bool isPerfTest() const { return perfTestOutput_.has_value(); }
    bool hasLaunched() const { return launched_; }
    bool hasTerminated() const { return terminated_; }

    // ---- The status item and its menu ----------------------------------------------------

    // Makes the tray icon and its menu (saying once when the desktop has no tray).
    void makeStatusItem();
    // The status menu is about to open: it is filled again from the current state.
    void menuNeedsUpdate(QMenu& menu);
    void makeStatusMenu(QMenu& menu);
    // What the menu is built from now.
    StatusMenu::State statusMenuState() const;
    // Runs a command of the status menu.
    void perform(StatusMenuEntry::Command command);

    // ---- Commands of the status menu, the intents and the hot keys --------------------------
    // Each forwards to the controller that does the work, and does nothing while that
    // controller does not exist yet.

    // Opens the strip (an explicit opening: it hides after the idle time).
    void showStrip();
    // Closes the strip.
    void hideStrip();
    // Shows the strip, or lets its hide rules decide, as the strip hot key does.
    void toggleStrip();
    // The search hot key: closes an open search panel, else opens the search.
    void toggleSearch();
    // Opens the strip, then keyboard edit mode on it.
    void editStrip();
    // Opens the menu search over the strip.
    void openSearch();
    void searchMenus() { openSearch(); }
    // Tells the strip whether the search panel (or the cheat sheet) is open.
    void syncSearchOpen();
    // A digit key: presses the button of the open strip that showed the digit when the key went
    // down (none: nothing showed it).
    void numberKeyPressed(const std::optional<std::string>& shownID);
    // Switches the strip off, or back on, for the app in front; hides it when it may no longer
    // show.
    void toggleFrontApp();
    // Snoozes the strip for an hour from now and hides it.
    void snooze();
    // Ends the snooze; the strip is not opened.
    void resumeStrip();
    // Opens the system's accessibility settings.
    void openAccessibility();
    // Checks access and answers: an alert when it works, else the welcome flow's access step.
    void checkAccess();
    // Opens the settings window (made on the first request and kept) on the page given, else on
    // the page it shows.
    void openSettingsWindow(std::optional<SettingsTab> page = std::nullopt);
    // Opens the welcome window at its first step.
    void showOnboarding();
    // Opens the welcome window on the flow given; one already open is brought forward unchanged.
    void showOnboardingWindow(const OnboardingFlow& flow);

    // ---- Intents ----------------------------------------------------------------------------

    // Whether the strip model and the strip panel exist, which every intent needs.
    bool isReadyForIntents() const;
    // Runs a strip action asked for by another program; none when it was done, else the
    // sentence it failed with (nothing changed then).
    std::optional<std::string> handleStripIntent(StripIntentKind kind);
    // Runs a strip action as `handleStripIntent` does and answers on the main loop once what it
    // changed in the settings is written: none, the refusal, or that the change could not be
    // saved (it was made all the same).
    void runStripIntent(StripIntentKind kind, std::function<void(std::optional<std::string>)> done);
    // Opens the app of a saved strip and shows the strip once it is in front (or after about
    // three seconds). Answers none, or why not, on the main loop.
    void openAppAndWait(const std::string& bundleID, const std::string& name,
                        std::function<void(std::optional<std::string>)> done);
    // Open Saved Strip for a bundle id, named as its saved strip is; an id that names none is
    // answered without repeating it.
    void openSavedStrip(const std::string& bundleID,
                        std::function<void(std::optional<std::string>)> done);
    // The saved strips, all or those of the ids given in their order; the not-ready text
    // without a strip model.
    Expected<std::vector<SavedStripChoice>, std::string> savedStrips(
        const std::optional<std::vector<std::string>>& ids) const;

    // Whether this launch followed an update to a newer build.
    bool launchedAfterUpdate() const { return launchedAfterUpdate_; }

    // ---- Hot keys, preferences and suggestions -------------------------------------------

    // Registers the strip (search) hot key from the preferences; false when it was refused.
    bool registerToggleHotKey();
    bool registerSearchHotKey();
    // After every change of the preferences: new hot keys are registered (a refused one is put
    // back to the old key) and the strip takes new hide delays.
    void preferencesChanged(const StripPreferences& old, const StripPreferences& now);
    // Whether a suggestion card (a shortcut tip with `forTip`) may show now.
    SuggestGate suggestGate(bool forTip) const;
    // A command ran from the cheat sheet or search: the offer of it for the strip.
    void offerSuggestion(const MenuItemInfo& item, const std::string& bundleID);
    // A menu command ran from the strip: the tip of its keyboard shortcut.
    void offerTip(const std::vector<std::string>& path, const std::string& bundleID);

    // ---- What the launch built -------------------------------------------------------------
    // Each is made by the launch step that builds it and is empty until then.

    const std::shared_ptr<StripModel>& model() const { return model_; }
    // The strip panel as the commands above reach it: the strip panel controller.
    const std::shared_ptr<StripPanelControl>& strip() const { return strip_; }
    const std::shared_ptr<SearchPanelController>& search() const { return search_; }
    const std::shared_ptr<CheatSheetController>& cheatSheet() const { return cheatSheet_; }
    const std::shared_ptr<StatusItem>& statusItem() const { return statusItem_; }
    // Made with the delegate.
    const std::shared_ptr<UpdateController>& updates() const { return updates_; }
    // The desktop's services as the launch chose them.
    const std::shared_ptr<DesktopBackend>& desktop() const { return desktop_; }
    // The intents on the session bus, while offered.
    const std::shared_ptr<StripIntents>& intents() const { return intents_; }
    // The settings window, once opened (kept from then on).
    const std::shared_ptr<SettingsWindow>& settingsWindow() const { return settingsWindow_; }
    // The perf run, in a perf-test launch.
    const std::shared_ptr<PerfTestRunner>& perfTest() const { return perfTest_; }
    // The welcome window's controller while the window is open.
    const std::shared_ptr<OnboardingWindowController>& onboarding() const { return onboarding_; }

    // The strip model and the strip panel the commands act on in place of the ones the launch
    // builds (a stand-in panel in tests); either may be empty.
    void useStrip(std::shared_ptr<StripModel> model, std::shared_ptr<StripPanelControl> strip);

  private:
    // The launch's steps that build the model, the panels and the hot keys.
    void buildModel();
    // Answers the strip panel controller it made (the delegate keeps it as its
    // `StripPanelControl`).
    std::shared_ptr<StripPanelController> buildPanels();
    void wireHotKeys();
    void makeCheatSheet();
    void wireSuggestionsAndKeys();
    void showSimulatedDesktop();
    // The simulated desktop starts with an app in front (nothing changes on a real desktop).
    static void frontSimulatedApp(DesktopBackend& desktop);
    // The perf-test launch: its model over the synthetic app, the panels, the frame hooks and
    // the runner; false when its model could not be made (the program then ends).
    bool launchPerfTest();
    // The frame clock's hooks and the drop trace's watch on the strip, in every launch.
    void installFrameHooks(StripPanelController& strip);
    void quit(int status);
    // The launch's steps for the status item, the intents and the updater.
    void launchShell();
    void offerIntents();
    // A keyring that starts or stops on the session bus while the program runs: whether
    // approvals can be kept is asked again, so the words that say so follow.
    void watchKeyring();
    void wireUpdates();
    void say(const std::string& text) const;
    // Problems of the settings file, told to the person once per kind (an alert).
    void watchSettingsProblems();
    void tellSettingsProblem(DefaultsProblem problem);
    // The welcome window's callbacks: closing marks the flow done, the strip takes its keys
    // back, access and the starter page refresh the strip's trust and menus.
    void wireOnboarding(OnboardingWindowController& controller);
    // What the settings pages use of the program: its information, the alerts, the updater,
    // the welcome tour and the menu search (held weakly), and the names of installed apps.
    SettingsPageServices settingsPageServices();
    std::shared_ptr<const FileDisplayNames> settingsFileNames() const;
    // The installed apps the settings window lists, over the desktop's running apps; none on
    // the simulated desktop (the window reads the desktop's entries itself).
    std::shared_ptr<const InstalledApplications> settingsInstalledApps() const;
    // Opens a web page through the workspace, or the desktop's handler without one; a page that
    // cannot be opened is told in a box with the desktop's reason (on the standard error
    // without alerts).
    void openPage(const std::string& url);
    // The remaining checks for the app to be in front, then the strip.
    void waitForFront(std::string bundleID, int checksLeft,
                      std::function<void(std::optional<std::string>)> done);

    AppServices services_;
    std::shared_ptr<StripModel> model_;
    std::shared_ptr<StripPanelControl> strip_;
    std::shared_ptr<SearchPanelController> search_;
    std::shared_ptr<CheatSheetController> cheatSheet_;
    std::shared_ptr<StatusItem> statusItem_;
    std::shared_ptr<SettingsWindow> settingsWindow_;
    std::shared_ptr<PerfTestRunner> perfTest_;
    std::shared_ptr<OnboardingWindowController> onboarding_;
    std::shared_ptr<UpdateController> updates_;
    std::shared_ptr<DesktopBackend> desktop_;
    std::unique_ptr<HotKeyCenter> hotKeys_;
    // The simulated desktop's window, only while its apps are read.
    std::unique_ptr<SimulatedDesktopWindow> simulatedDesktopWindow_;
    std::shared_ptr<StripIntents> intents_;
    std::unique_ptr<QDBusServiceWatcher> keyringWatch_;
    bool showOnLaunch_ = false;
    std::optional<std::string> perfTestOutput_;
    bool launched_ = false;
    bool terminated_ = false;
    // A refused hot key is being put back (the preference change that puts it back must not
    // try to put anything back again).
    bool revertingHotKeys_ = false;
    std::shared_ptr<DisplaySettings> displaySettings_;
    // Every window, menu and box without colours of its own follows the desktop's style.
    std::unique_ptr<ApplicationPalette> applicationPalette_;
    std::shared_ptr<ScreenReader> screenReader_;
    std::shared_ptr<SimulatedDesktopActivity> simulatedActivity_;
    std::shared_ptr<SimKeyEventPoster> simulatedKeys_;
    std::unique_ptr<InputEventTime> inputEventTime_;
    // The frame hooks while installed; last, so that they go before everything they watch.
    std::shared_ptr<void> frameHooks_;
    bool launchedAfterUpdate_ = false;
    // The welcome flow had not been done when the launch began.
    bool onboardingPending_ = false;
    // The test mode: a line for each notice the strip shows and each button hot key run.
    bool testEvents_ = false;
    Subscription testNotices_;
    SettingsProblemNotice settingsNotice_;
};

}  // namespace vz
