// Starts the built program as a user would, on a virtual X display of its own, and ends it by
// signal. The program's path comes from the build, so this runs the same by hand as under CTest.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.hpp"
#include "tests/program/ProgramProcess.hpp"

namespace vz {
namespace {

using testing::Child;
using testing::startProgram;
using testing::VirtualDisplay;

class ProgramLifecycle : public ::testing::TestWithParam<int> {};

TEST_P(ProgramLifecycle, SignalEndsTheProgramThroughItsTerminationSequence) {
    VirtualDisplay display;
    ASSERT_TRUE(display.name()) << "Xvfb must be installed (tools/setup.sh installs it)";
    testing::TempDir config;
    testing::TempDir runtime;
    Child program = startProgram(*display.name(), config.path(), runtime.path());
    ASSERT_TRUE(program.started()) << "could not start " << VZ_PROGRAM_PATH;
    ASSERT_TRUE(program.waitFor("Vuviduzo is running.")) << program.output();
    program.signal(GetParam());
    ASSERT_TRUE(program.waitFor("Vuviduzo stopped.")) << program.output();
    int status = program.exitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << program.output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.output();
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramLifecycle, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

// Two copies would each rewrite the whole settings domain from memory and lose the other's
// changes; a second start ends at once, and a copy that crashed leaves nothing in the way.
TEST(ProgramInstances, ASecondStartEndsAtOnceAndACrashedCopyBlocksNothing) {
    VirtualDisplay display;
    ASSERT_TRUE(display.name()) << "Xvfb must be installed (tools/setup.sh installs it)";
    testing::TempDir config;
    testing::TempDir runtime;
    Child first = startProgram(*display.name(), config.path(), runtime.path());
    ASSERT_TRUE(first.started()) << "could not start " << VZ_PROGRAM_PATH;
    ASSERT_TRUE(first.waitFor("Vuviduzo is running.")) << first.output();

    testing::TempDir otherConfig;
    Child second = startProgram(*display.name(), otherConfig.path(), runtime.path());
    ASSERT_TRUE(
        second.waitFor("Vuviduzo is already running (process " + std::to_string(first.pid()) + ")"))
        << second.output();
    const int status = second.exitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << second.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::is_empty(otherConfig.path())) << "no setting was touched";

    first.signal(SIGKILL);
    first.exitStatus();
    Child third = startProgram(*display.name(), config.path(), runtime.path());
    ASSERT_TRUE(third.waitFor("Vuviduzo is running.")) << third.output();
    third.signal(SIGTERM);
    EXPECT_TRUE(third.waitFor("Vuviduzo stopped.")) << third.output();
}

}  // namespace
}  // namespace vz
