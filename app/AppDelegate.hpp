#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Defaults.hpp"
#include "core/base/MainLoop.hpp"
#include "core/commands/ActionRunner.hpp"
#include "core/configuration/StripPreferences.hpp"
#include "core/suggestions/SuggestGate.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// The long-lived controllers the delegate owns. Each is made during launch by the step that
// builds it; until its subsystem exists the field stays empty.
class StripModel;
class StripPanelController;
class SearchPanelController;
class CheatSheetController;
class StatusItem;
class SettingsWindow;
class PerfTestRunner;
class OnboardingWindowController;
class UpdateController;
class HotKeyCenter;
class SimulatedDesktopWindow;
class SimulatedDesktopActivity;
class SimKeyEventPoster;
class DisplaySettings;
class ScreenReader;
struct DesktopBackend;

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
    // Where the program says what it does and cannot do; none: standard error.
    std::function<void(const std::string&)> report = nullptr;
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

    // ---- The strip and search commands -----------------------------------------------------
    // The hot keys', the status menu's and the intents' ways to the strip and the search panel;
    // each does nothing before launch made the controller it needs.

    // Opens the strip (an explicit opening: it hides after the idle time).
    void showStrip();
    // Closes the strip.
    void hideStrip();
    // The strip hot key: opens the strip, or lets its hide rules decide when it is open.
    void toggleStrip();
    // The search hot key: closes an open search panel, else opens the search.
    void toggleSearch();
    // Opens the menu search over the strip.
    void openSearch();
    // Tells the strip whether the search panel (or the cheat sheet) is open.
    void syncSearchOpen();
    // A digit key: presses that button of the open strip.
    void numberKeyPressed(int index);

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

    // The delegate's fields, in the order it holds them.
    std::shared_ptr<StripModel> model;
    std::shared_ptr<StripPanelController> strip;
    std::shared_ptr<SearchPanelController> search;
    std::shared_ptr<CheatSheetController> cheatSheet;
    std::shared_ptr<StatusItem> statusItem;
    std::shared_ptr<SettingsWindow> settingsWindow;
    std::shared_ptr<PerfTestRunner> perfTest;
    std::shared_ptr<OnboardingWindowController> onboarding;
    std::shared_ptr<UpdateController> updates;

    // The desktop's services as launch chose them, the hot-key centre over them, and the
    // simulated desktop's window (only while its apps are read).
    std::shared_ptr<DesktopBackend> desktop;
    std::unique_ptr<HotKeyCenter> hotKeys;
    std::unique_ptr<SimulatedDesktopWindow> simulatedDesktopWindow;

  private:
    // The launch's steps that build the model, the panels and the hot keys.
    void buildModel();
    void buildPanels();
    void wireHotKeys();
    void showSimulatedDesktop();
    void say(const std::string& text) const;

    AppServices services_;
    bool showOnLaunch_ = false;
    std::optional<std::string> perfTestOutput_;
    bool launched_ = false;
    bool terminated_ = false;
    // A refused hot key is being put back (the preference change that puts it back must not
    // try to put anything back again).
    bool revertingHotKeys_ = false;
    std::shared_ptr<DisplaySettings> displaySettings_;
    std::shared_ptr<ScreenReader> screenReader_;
    std::shared_ptr<SimulatedDesktopActivity> simulatedActivity_;
    std::shared_ptr<SimKeyEventPoster> simulatedKeys_;
};

}  // namespace vz
