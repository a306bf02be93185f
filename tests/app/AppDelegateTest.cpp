/*
 * Drives AppDelegate through launch and termination with simulated services: a manual loop in the
 * first two slots, a simulated process environment, in-memory defaults and a simulated desktop
 * backend. The Launch helper seeds the old-domain defaults, lets a test change the AppServices
 * before the delegate is built, then calls applicationDidFinishLaunching. Tests must therefore set
 * process variables and the adjust hook before calling run(). The checks cover several things:
 * which switches the launch reads, that the former defaults are copied under the migration flag,
 * that a perf run uses a store of its own or quits with status 1 without one, and that
 * applicationWillTerminate kills a command group still running.
 */
#include "app/AppDelegate.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/DesktopBackend.hpp"
#include "app/PerfTestRunner.hpp"
#include "app/StripPanelController.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/configuration/RenameMigration.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/QtTestApp.hpp"

namespace vz {
namespace {

// Holds the loop, process environment and defaults that run() hands to the delegate, so a test can
// set process variables before the launch and read the defaults after it.
struct Launch {
    ManualLoop loop;
    SimProcessEnvironment process;
    std::shared_ptr<MemoryDefaults> defaults = std::make_shared<MemoryDefaults>();

    // Every text given to the services' last callback, in order; the perf test without a store
    // reads its final entry for the failure message.
    std::vector<std::string> said;

    Launch() {
        // The launch makes the status item and looks for a session bus, which tests do not have.
        testing::qtApp();
        // Pointing the address at a socket path that does not exist makes the bus lookup fail
        // instead of reaching any bus the environment might offer.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vuviduzo-test-bus");
    }

    // Changes the services before the delegate is made.
    std::function<void(AppServices&)> adjust;

    std::shared_ptr<AppDelegate> run() {
        testing::qtApp();
        // Seeded on every run, so the migration always finds a hotKey value in the old domain to
        // copy.
        defaults->setPersistentDomain({{"settings.v1.hotKey", "from before"}},
                                      RenameMigration::oldDomain);
        // The fifth slot, null here, is where the termination test below passes its ActionRunner;
        // the last slot collects messages into said.
        AppServices services{loop,    loop,
                             process, defaults,
                             nullptr, std::make_shared<DesktopBackend>(DesktopBackend::simulated()),
                             nullptr, nullptr,
                             nullptr, [this](const std::string& text) { said.push_back(text); }};
        // The hook runs after the defaults are seeded and before the delegate exists, so whatever
        // it replaces is in place for the launch itself.
        if (adjust) {
            adjust(services);
        }
        auto delegate = std::make_shared<AppDelegate>(std::move(services));
        delegate->applicationDidFinishLaunching();
        return delegate;
    }
};

// The show-on-launch variable turns showOnLaunch on, and the hotKey seeded in the old domain shows
// up in the current defaults with the migration flag set to true.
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

TEST(AppDelegate, PerfTestLaunchRunsOverItsOwnModelAndLeavesTheUsersDefaultsAlone) {
    Launch launch;
    // The spaces around the value are trimmed, so " /tmp/perf.json " gives /tmp/perf.json to both
    // the delegate and its runner.
    launch.process.variables = {{"VUVIDUZO_PERFTEST", " /tmp/perf.json "}};
    PerfTestRunner* started = nullptr;
    launch.adjust = [&](AppServices& services) {
        // The replacement only records the runner it is handed, so the test can check that it is
        // the same object perfTest() returns.
        services.startPerfRun = [&](PerfTestRunner& runner) { started = &runner; };
    };
    auto delegate = launch.run();
    EXPECT_EQ(delegate->perfTestOutput(), "/tmp/perf.json");
    ASSERT_TRUE(delegate->perfTest());
    EXPECT_EQ(started, delegate->perfTest().get());
    EXPECT_EQ(delegate->perfTest()->output(), "/tmp/perf.json");
    ASSERT_TRUE(delegate->model());
    ASSERT_TRUE(delegate->strip());
    EXPECT_TRUE(delegate->search());
    EXPECT_TRUE(delegate->model()->isTrusted().get()) << "the synthetic app needs no access";
    // A perf run builds the model, strip and search but none of these three.
    EXPECT_EQ(delegate->cheatSheet(), nullptr);
    EXPECT_EQ(delegate->statusItem(), nullptr);
    EXPECT_EQ(delegate->intents(), nullptr);

    // What the run's model saves stays in its own store.
    StripPreferences prefs = delegate->model()->prefs().get();
    // Flipping suggestions and flushing forces a write; the user's defaults must still be empty
    // afterwards, and not even the migration flag is set.
    prefs.suggestions = !prefs.suggestions;
    delegate->model()->setPrefs(prefs);
    delegate->model()->persistence().flush();
    EXPECT_TRUE(launch.defaults->dictionaryRepresentation().empty());
    EXPECT_FALSE(launch.defaults->contains(RenameMigration::flagKey));
    delegate->applicationWillTerminate();
    EXPECT_TRUE(launch.defaults->dictionaryRepresentation().empty());
}

// Were its own store not to be had, the run would end rather than work on the user's settings.
TEST(AppDelegate, APerfRunWithoutAStoreOfItsOwnEndsWithoutAModel) {
    Launch launch;
    launch.process.variables = {{"VUVIDUZO_PERFTEST", "/tmp/perf.json"}};
    std::vector<int> quits;
    launch.adjust = [&](AppServices& services) {
        // A null suite means no store of its own; the delegate then quits with status 1, reports
        // the failure through said and builds no model, strip or runner.
        services.perfSuite = [](const std::string&) -> std::shared_ptr<Defaults> {
            return nullptr;
        };
        services.quit = [&](int status) { quits.push_back(status); };
        services.startPerfRun = [](PerfTestRunner&) { ADD_FAILURE() << "no run starts"; };
    };
    auto delegate = launch.run();
    EXPECT_EQ(quits, std::vector<int>{1}) << "the run fails";
    EXPECT_EQ(delegate->model(), nullptr);
    EXPECT_EQ(delegate->strip(), nullptr);
    EXPECT_EQ(delegate->perfTest(), nullptr);
    EXPECT_EQ(launch.said.back(), "perftest: could not write output");
    delegate->applicationWillTerminate();
    EXPECT_TRUE(launch.defaults->dictionaryRepresentation().empty());
}

// A command that runs until its group is killed; nothing real is started or signalled.
class EndlessLauncher final : public ProcessLauncher {
  public:
    // Set only by a kill signal to group 4242; from then on poll reports the command as ended, so
    // the runner's wait can finish.
    std::atomic<bool> killed{false};
    // Every spawn reports the same pid, 4242, which is the one signalGroup checks.
    Spawned spawn(const Request&) override { return 4242; }
    Poll poll(std::int32_t) override { return killed ? Poll::ended : Poll::running; }
    // Reaping always gives a signal-9 exit, which the test expects to arrive as failure(-9).
    std::optional<Exit> reap(std::int32_t) override { return Exit{Exit::Kind::signalled, 9}; }
    void signalGroup(std::int32_t pid, Signal signal) override {
        if (pid == 4242 && signal == Signal::kill) {
            killed = true;
        }
    }
    Captured runCapturingOutput(const Request&, double) override { return {}; }
};

TEST(AppDelegate, TerminationKillsTheCommandsStillRunning) {
    // The launch is set up by hand rather than through Launch because the fifth service slot must
    // hold the runner that the test also drives directly.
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
    // The count rises on another thread, so the test spins until the command counts as running;
    // terminating any earlier would find nothing to kill.
    while (runner->runningCount() == 0) {
        std::this_thread::yield();
    }
    delegate->applicationWillTerminate();
    EXPECT_TRUE(launcher->killed);
    // Waits up to 10 for the completion the runner posts to the loop, after which the result
    // carries the signal as -9.
    ASSERT_TRUE(loop.waitForPosted(10));
    EXPECT_EQ(result, ActionRunResult::failure(-9));
}

}  // namespace
}  // namespace vz
