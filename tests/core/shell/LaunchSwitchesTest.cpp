/*
 * Checks how environment switches are read: EnvironmentSwitch::value looks a name up under the
 * current prefix and then under the former one, and LaunchFlags and PerfTestConfig follow the same
 * lookup order for their flags and report path. Each test passes its own environment map, so no
 * result depends on the process environment.
 */
#include <gtest/gtest.h>

#include "core/configuration/EnvironmentSwitch.hpp"
#include "core/shell/LaunchFlags.hpp"
#include "core/strip/PerfTestConfig.hpp"

namespace vz {
namespace {

using Env = std::map<std::string, std::string>;

TEST(EnvironmentSwitch, CurrentPrefixWinsEvenWhenEmptyThenTheFormerOne) {
    // A variable under the current prefix counts even when it is empty, so it hides any value
    // under the former prefix; the bare name with no prefix is never read.
    EXPECT_EQ(EnvironmentSwitch::value(
                  "PERFTEST", {{"VUVIDUZO_PERFTEST", ""}, {"MORVANET_PERFTEST", "/tmp/r.json"}}),
              "");
    EXPECT_EQ(EnvironmentSwitch::value("PERFTEST", {{"MORVANET_PERFTEST", "/tmp/r.json"}}),
              "/tmp/r.json");
    EXPECT_EQ(EnvironmentSwitch::value("PERFTEST", {{"PERFTEST", "/x"}}), std::nullopt);
}

TEST(LaunchFlags, OnOnlyForOneTrueOrYesInAnyCaseAndUntrimmed) {
    struct Case {
        Env env;
        bool on;
    };
    // Only 1, yes or true, in any letter case, turn the flag on. Surrounding spaces, a trailing
    // newline, or words such as on leave it off, and an empty current variable masks a former one
    // set to 1.
    const Case cases[] = {
        {{}, false},
        {{{"VUVIDUZO_SHOW_ON_LAUNCH", "1"}}, true},
        {{{"VUVIDUZO_SHOW_ON_LAUNCH", "YES"}}, true},
        {{{"VUVIDUZO_SHOW_ON_LAUNCH", "True"}}, true},
        {{{"VUVIDUZO_SHOW_ON_LAUNCH", " 1"}}, false},
        {{{"VUVIDUZO_SHOW_ON_LAUNCH", "yes\n"}}, false},
        {{{"VUVIDUZO_SHOW_ON_LAUNCH", "on"}}, false},
        {{{"VUVIDUZO_SHOW_ON_LAUNCH", "0"}}, false},
        {{{"MORVANET_SHOW_ON_LAUNCH", "1"}}, true},
        {{{"VUVIDUZO_SHOW_ON_LAUNCH", ""}, {"MORVANET_SHOW_ON_LAUNCH", "1"}}, false},
        {{{"VUVIDUZO_SHOW_ONBOARDING", "1"}}, false},
    };
    for (const auto& c : cases) {
        // Brackets around each value make leading spaces and newlines visible in a failure
        // message.
        std::string described;
        for (const auto& [k, v] : c.env) {
            described += k + "=[" + v + "] ";
        }
        EXPECT_EQ(LaunchFlags::showOnLaunch(c.env), c.on) << described;
    }
    // Each flag reads only its own variable, so the launch switch does not turn on onboarding.
    EXPECT_TRUE(LaunchFlags::showOnboarding({{"MORVANET_SHOW_ONBOARDING", "yes"}}));
    EXPECT_FALSE(LaunchFlags::showOnboarding({{"VUVIDUZO_SHOW_ON_LAUNCH", "yes"}}));
}

TEST(PerfTestConfig, OutputPathIsATrimmedAbsolutePath) {
    struct Case {
        Env env;
        std::optional<std::string> path;
    };
    // Spaces and tabs around the path are trimmed but a newline is not, and the result must start
    // with a slash, so a relative name or an empty or blank value gives no path.
    const Case cases[] = {
        {{}, std::nullopt},
        {{{"VUVIDUZO_PERFTEST", "/tmp/perf.json"}}, "/tmp/perf.json"},
        {{{"VUVIDUZO_PERFTEST", " \t/tmp/perf.json  "}}, "/tmp/perf.json"},
        {{{"VUVIDUZO_PERFTEST", "perf.json"}}, std::nullopt},
        {{{"VUVIDUZO_PERFTEST", "   "}}, std::nullopt},
        {{{"VUVIDUZO_PERFTEST", ""}}, std::nullopt},
        {{{"VUVIDUZO_PERFTEST", "\n/tmp/perf.json"}}, std::nullopt},  // line breaks are not trimmed
        {{{"MORVANET_PERFTEST", "/old/report.json"}}, "/old/report.json"},
        {{{"VUVIDUZO_PERFTEST", ""}, {"MORVANET_PERFTEST", "/old/report.json"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PerfTestConfig::outputPath(c.env), c.path);
    }
}

}  // namespace
}  // namespace vz
