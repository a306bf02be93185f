// Starts the built program as a user would and ends it by signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.hpp"

// The parent's environment is copied into the child's, with a few entries replaced.
extern char** environ;

namespace vz {
namespace {

class RunningProgram {
  public:
    // Settings under `configHome`; the lock that keeps one copy running under `runtimeDir`.
    RunningProgram(const std::string& configHome, const std::string& runtimeDir) {
        // Without the variable, pid_ stays -1, so started() is false and the test explains what is
        // missing.
        const char* exe = std::getenv("VUVIDUZO_EXECUTABLE");
        if (!exe) {
            return;
        }
        int pipeFds[2];
        // Both ends are close-on-exec. The child keeps only the copy that is dup2'd onto its
        // stderr.
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            // Entries that would point the program at other settings, another lock or another
            // platform are dropped, so the values added below win.
            if (!entry.starts_with("XDG_CONFIG_HOME=") && !entry.starts_with("XDG_RUNTIME_DIR=") &&
                !entry.starts_with("VUVIDUZO_") && !entry.starts_with("QT_QPA_PLATFORM=")) {
                env.push_back(entry);
            }
        }
        env.push_back("XDG_CONFIG_HOME=" + configHome);
        env.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
        env.push_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        // Standard output is discarded; the messages the tests wait for arrive on stderr.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::string path = exe;
        char* argv[] = {path.data(), nullptr};
        // If spawning fails, pid_ is -1, but the read end is still kept so the destructor closes
        // it.
        if (posix_spawn(&pid_, exe, &actions, nullptr, argv, envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        readFd_ = pipeFds[0];
    }
    ~RunningProgram() {
        // A child that is still running is killed and reaped so no process outlives the test.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (readFd_ >= 0) {
            ::close(readFd_);
        }
    }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Reads the program's messages until `text` appears or the output ends. The long limit only
    // keeps a broken program from hanging the suite.
    bool waitFor(const std::string& text) {
        while (output_.find(text) == std::string::npos) {
            pollfd p{readFd_, POLLIN, 0};
            // Each wait lasts at most 60 seconds. A timeout, a poll error or end of output ends
            // the wait with false.
            if (::poll(&p, 1, 60000) <= 0) {
                return false;
            }
            char buffer[4096];
            ssize_t n = ::read(readFd_, buffer, sizeof buffer);
            if (n <= 0) {
                return false;
            }
            output_.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    void signal(int number) { ::kill(pid_, number); }

    // Reaps the child and clears pid_, so the destructor does not signal a process that has
    // already ended.
    int exitStatus() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    const std::string& output() const { return output_; }

  private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    std::string output_;
};

class ProgramLifecycle : public ::testing::TestWithParam<int> {};

TEST_P(ProgramLifecycle, SignalEndsTheProgramThroughItsTerminationSequence) {
    testing::TempDir config;
    testing::TempDir runtime;
    RunningProgram program(config.path(), runtime.path());
    ASSERT_TRUE(program.started()) << "VUVIDUZO_EXECUTABLE must name the built program";
    ASSERT_TRUE(program.waitFor("Vuviduzo is running.")) << program.output();
    // For SIGTERM, SIGINT and SIGHUP alike, the program must print its stopped line and exit with
    // status 0.
    program.signal(GetParam());
    ASSERT_TRUE(program.waitFor("Vuviduzo stopped.")) << program.output();
    int status = program.exitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << program.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
    testing::TempDir config;
    testing::TempDir runtime;
    RunningProgram first(config.path(), runtime.path());
    ASSERT_TRUE(first.started()) << "VUVIDUZO_EXECUTABLE must name the built program";
    ASSERT_TRUE(first.waitFor("Vuviduzo is running.")) << first.output();

    testing::TempDir otherConfig;
    // The second copy shares the runtime folder, and so the lock, but has a folder of its own for
    // settings. That folder must stay empty.
    RunningProgram second(otherConfig.path(), runtime.path());
    ASSERT_TRUE(
        second.waitFor("Vuviduzo is already running (process " + std::to_string(first.pid()) + ")"))
        << second.output();
    const int status = second.exitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << second.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::is_empty(otherConfig.path())) << "no setting was touched";

    // SIGKILL skips the termination sequence, so whatever the first copy left behind stays. A
    // third copy on the same folders must still start and stop normally.
    first.signal(SIGKILL);
    first.exitStatus();
    RunningProgram third(config.path(), runtime.path());
    ASSERT_TRUE(third.waitFor("Vuviduzo is running.")) << third.output();
    third.signal(SIGTERM);
    EXPECT_TRUE(third.waitFor("Vuviduzo stopped.")) << third.output();
}

}  // namespace
}  // namespace vz
