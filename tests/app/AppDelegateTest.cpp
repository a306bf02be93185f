#include "app/AppDelegate.hpp"

#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/configuration/RenameMigration.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"

namespace vz {
namespace {

struct Launch {
    ManualLoop loop;
    SimProcessEnvironment process;
    std::shared_ptr<MemoryDefaults> defaults = std::make_shared<MemoryDefaults>();

    std::shared_ptr<AppDelegate> run() {
        defaults->setPersistentDomain({{"settings.v1.hotKey", "from before"}},
                                      RenameMigration::oldDomain);
        auto delegate = std::make_shared<AppDelegate>(AppServices{loop, loop, process, defaults});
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
}

}  // namespace
}  // namespace vz
