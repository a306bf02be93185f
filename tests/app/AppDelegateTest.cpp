#include "app/AppDelegate.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/DesktopBackend.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/configuration/RenameMigration.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/QtTestApp.hpp"

namespace vz {
namespace {

struct Launch {
    ManualLoop loop;
    SimProcessEnvironment process;
    std::shared_ptr<MemoryDefaults> defaults = std::make_shared<MemoryDefaults>();

    std::vector<std::string> said;

    Launch() {
        // The launch makes the status item and looks for a session bus, which tests do not have.
        testing::qtApp();
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vuviduzo-test-bus");
    }

    std::shared_ptr<AppDelegate> run() {
        testing::qtApp();
        defaults->setPersistentDomain({{"settings.v1.hotKey", "from before"}},
                                      RenameMigration::oldDomain);
        auto delegate = std::make_shared<AppDelegate>(AppServices{
            loop, loop, process, defaults, nullptr,
            std::make_shared<DesktopBackend>(DesktopBackend::simulated()), nullptr, nullptr,
            nullptr, [this](const std::string& text) { said.push_back(text); }});
        delegate->applicationDidFinishLaunching();
        return delegate;
    }
};

TEST(AppDelegate, LaunchReadsTheSwitchesAndCopiesTheFormerDefaultsOnce) {
    Launch launch;
    launch.process.variables = {{"MORVANET_SHOW_ON_LAUNCH", "1"}};
    auto delegate = launch.run();
    EXPECT_TRUE(delegate->showOnLaunch());
    EXPECT_FALSE(delegate->isPerfTest());
    EXPECT_EQ(launch.defaults->string("settings.v1.hotKey"), "from before");
    EXPECT_EQ(launch.defaults->boolean(RenameMigration::flagKey), true);
    delegate->applicationWillTerminate();
    EXPECT_TRUE(delegate->hasTerminated());
}

TEST(AppDelegate, PerfTestLaunchLeavesTheDefaultsAlone) {
    Launch launch;
    launch.process.variables = {{"VUVIDUZO_PERFTEST", " /tmp/perf.json "}};
    auto delegate = launch.run();
    EXPECT_EQ(delegate->perfTestOutput(), "/tmp/perf.json");
    EXPECT_FALSE(launch.defaults->contains("settings.v1.hotKey"));
    EXPECT_FALSE(launch.defaults->contains(RenameMigration::flagKey));
    EXPECT_EQ(delegate->statusItem(), nullptr);
    EXPECT_EQ(delegate->intents(), nullptr);
    EXPECT_EQ(launch.said, std::vector<std::string>{"the performance test is not part of this "
                                                    "build; nothing else starts."})
        << "no status item, intents or updater are looked for";
    EXPECT_FALSE(launch.defaults->contains("settings.v1.lastLaunchedBuild"));
}

// A command that runs until its group is killed; nothing real is started or signalled.
class EndlessLauncher final : public ProcessLauncher {
  public:
    std::atomic<bool> killed{false};
    Spawned spawn(const Request&) override { return 4242; }
    Poll poll(std::int32_t) override { return killed ? Poll::ended : Poll::running; }
    std::optional<Exit> reap(std::int32_t) override { return Exit{Exit::Kind::signalled, 9}; }
    void signalGroup(std::int32_t pid, Signal signal) override {
        if (pid == 4242 && signal == Signal::kill) {
            killed = true;
        }
    }
    Captured runCapturingOutput(const Request&, double) override { return {}; }
};

TEST(AppDelegate, TerminationKillsTheCommandsStillRunning) {
    testing::qtApp();
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vuviduzo-test-bus");
    ManualLoop loop;
    SimProcessEnvironment process;
    auto launcher = std::make_shared<EndlessLauncher>();
    auto runner = std::make_shared<ActionRunner>(launcher, loop);
    auto delegate = std::make_shared<AppDelegate>(
        AppServices{loop, loop, process, std::make_shared<MemoryDefaults>(), runner,
                    std::make_shared<DesktopBackend>(DesktopBackend::simulated()), nullptr, nullptr,
                    nullptr, [](const auto&) {}});
    delegate->applicationDidFinishLaunching();

    std::optional<ActionRunResult> result;
    runner->run(ActionCommand::shell("sleep 100"), 60, "/tmp", nullptr, loop,
                [&](ActionRunResult r) { result = r; });
    while (runner->runningCount() == 0) {
        std::this_thread::yield();
    }
    delegate->applicationWillTerminate();
    EXPECT_TRUE(launcher->killed);
    ASSERT_TRUE(loop.waitForPosted(10));
    EXPECT_EQ(result, ActionRunResult::failure(-9));
}

}  // namespace
}  // namespace vz
