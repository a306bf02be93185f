#include "app/AppDelegate.hpp"

#include "app/StatusItem.hpp"
#include "app/StripIntents.hpp"
#include "app/StripPanelControl.hpp"
#include "app/UpdateController.hpp"
#include "core/configuration/RenameMigration.hpp"
#include "core/shell/LaunchFlags.hpp"
#include "core/strip/PerfTestConfig.hpp"

namespace vz {

AppDelegate::AppDelegate(AppServices services) : services_(std::move(services)) {
    updates = std::make_shared<UpdateController>(
        services_.loop, UpdateController::standardFactory(services_.updaters),
        [workspace = services_.workspace](const std::string& url) { openPage(workspace, url); });
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    requireMainThread(services_.loop, "AppDelegate::applicationDidFinishLaunching");
    if (launched_) {
        return;
    }
    launched_ = true;

    // 1. The launch switches and the perf-test report path, read once.
    const auto environment = services_.process.environment();
    showOnLaunch_ = LaunchFlags::showOnLaunch(environment);
    perfTestOutput_ = PerfTestConfig::outputPath(environment);

    // 2. Outside perf-test mode, the former product's defaults are copied over once.
    if (!isPerfTest() && services_.defaults) {
        RenameMigration::migrateDefaults(RenameMigration::oldPersistentDomain(*services_.defaults),
                                         *services_.defaults);
    }

    // The steps that build the model, the panels, the hot keys and the welcome window follow
    // here as their subsystems are added; each keeps its place in the order above.

    // 7-8. The status item, the intents, the access-broken callback and the updater (not in
    // perf-test mode).
    launchShell();
}

void AppDelegate::applicationWillTerminate() {
    requireMainThread(services_.loop, "AppDelegate::applicationWillTerminate");
    if (terminated_) {
        return;
    }
    terminated_ = true;

    // 1. Every pending defaults write is done now.
    if (services_.defaults) {
        services_.defaults->synchronize();
    }

    // 2. The process group of every custom command still running is killed, without waiting.
    if (services_.actionRunner) {
        services_.actionRunner->terminateAll();
    }
}

}  // namespace vz
