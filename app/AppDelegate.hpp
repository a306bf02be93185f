#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/base/Clock.hpp"
#include "core/base/Defaults.hpp"
#include "core/base/MainLoop.hpp"
#include "core/commands/ActionRunner.hpp"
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

// What the delegate is built over.
struct AppServices {
    MainLoop& loop;
    Clock& clock;
    const ProcessEnvironment& process;
    std::shared_ptr<Defaults> defaults;  // the standard domain
    // Runs the custom commands' processes; every one still running is killed at termination.
    std::shared_ptr<ActionRunner> actionRunner = nullptr;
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

  private:
    AppServices services_;
    bool showOnLaunch_ = false;
    std::optional<std::string> perfTestOutput_;
    bool launched_ = false;
    bool terminated_ = false;
};

}  // namespace vz
