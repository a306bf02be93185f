#include "platform/posix/PosixProcessLauncher.hpp"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.hpp"

namespace vz {
namespace {

using testing::TempDir;
using Exit = ProcessLauncher::Exit;

// This test program's children now, of every thread.
std::set<pid_t> ownChildren() {
    std::set<pid_t> children;
    DIR* tasks = opendir("/proc/self/task");
    while (const dirent* task = tasks ? readdir(tasks) : nullptr) {
        std::ifstream in(std::string("/proc/self/task/") + task->d_name + "/children");
        for (long pid = 0; in >> pid;) {
            children.insert(static_cast<pid_t>(pid));
        }
    }
    if (tasks) {
        closedir(tasks);
    }
    return children;
}

// Whether the process is gone, reaped too (a zombie still takes signals' checks); kills it when
// it is not, so that no test leaves it behind.
bool isGone(pid_t pid) {
    if (::kill(pid, 0) == -1 && errno == ESRCH) {
        return true;
    }
    ::kill(pid, SIGKILL);
    return false;
}

std::vector<pid_t> pidsIn(const std::string& path) {
    std::istringstream in(testing::readFile(path));
    std::vector<pid_t> pids;
    for (long pid = 0; in >> pid;) {
        pids.push_back(static_cast<pid_t>(pid));
    }
    return pids;
}

struct KeptRunTest : ::testing::Test {
    TempDir home;
    PosixProcessLauncher launcher{/*endsDescendants=*/true};

    KeptRunTest() { mkfifo(home.file("ready.fifo").c_str(), 0600); }

    std::int32_t start(const std::string& script) {
        auto spawned = launcher.spawn({.executable = "/bin/sh",
                                       .arguments = {"-c", script},
                                       .environment = std::nullopt,
                                       .workingDirectory = home.path()});
        EXPECT_TRUE(spawned.has_value());
        return spawned.value_or(0);
    }

    // Both processes the script named in `pids` are gone, and the test has no child left.
    void expectNothingOfTheRunLeft() {
        const auto pids = pidsIn(home.file("pids"));
        ASSERT_EQ(pids.size(), 2u);
        for (const pid_t pid : pids) {
            EXPECT_TRUE(isGone(pid)) << pid;
        }
        EXPECT_EQ(ownChildren(), std::set<pid_t>()) << "nothing left, not even a zombie";
    }
};

// The script starts a child that leaves its group and session, names both in `pids`, and then
// does something to its keeper, its parent.
std::string escapingScript(const std::string& toTheKeeper) {
    return "setsid -f /bin/sh -c 'echo $$ > ready.fifo; exec /bin/sleep 3011'; "
           "read -r pid < ready.fifo; echo $pid $$ > pids; " +
           toTheKeeper + "; exec /bin/sleep 3012";
}

TEST_F(KeptRunTest, AScriptThatKillsItsKeeperLeavesNothingRunning) {
    const auto keeper = start(escapingScript("kill -KILL $PPID"));
    // The run ends as its keeper did: killed.
    EXPECT_EQ(launcher.reap(keeper), (Exit{Exit::Kind::signalled, SIGKILL}));
    expectNothingOfTheRunLeft();
}

TEST_F(KeptRunTest, AScriptThatStopsItsKeeperEndsWhenTheRunIsStopped) {
    const auto keeper = start(escapingScript("kill -STOP $PPID"));
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(keeper), &info, WSTOPPED | WNOWAIT), 0);
    EXPECT_EQ(launcher.poll(keeper), ProcessLauncher::Poll::running);

    // The end of a run, as at its time limit: politely, then a kill, then the reaping.
    launcher.signalGroup(keeper, ProcessLauncher::Signal::terminate);
    launcher.signalGroup(keeper, ProcessLauncher::Signal::kill);
    EXPECT_EQ(launcher.reap(keeper), (Exit{Exit::Kind::signalled, SIGKILL}));
    expectNothingOfTheRunLeft();
}

// A command that stops its keeper as the first thing it does: the start is told all the same
// (the keeper has nothing left to tell once the command runs), and stopping the run ends it.
// Each round is a race between the command and its keeper, so it runs many.
TEST_F(KeptRunTest, ACommandThatStopsItsKeeperAtOnceStillStarts) {
    for (int round = 0; round < 200; ++round) {
        const auto keeper = start("kill -STOP $PPID; exec /bin/sleep 3014");
        ASSERT_GT(keeper, 0) << round;
        siginfo_t info;
        std::memset(&info, 0, sizeof info);
        ASSERT_EQ(waitid(P_PID, static_cast<id_t>(keeper), &info, WSTOPPED | WNOWAIT), 0);
        launcher.signalGroup(keeper, ProcessLauncher::Signal::kill);
        ASSERT_EQ(launcher.reap(keeper), (Exit{Exit::Kind::signalled, SIGKILL})) << round;
        ASSERT_EQ(ownChildren(), std::set<pid_t>()) << round;
    }
}

TEST_F(KeptRunTest, AnOrphanOfAnotherToolOutlivesARunThatLostItsKeeper) {
    ASSERT_EQ(mkfifo(home.file("go.fifo").c_str(), 0600), 0);
    const auto keeper = start("read -r go < go.fifo; kill -KILL $PPID");

    // Meanwhile a tool the program starts leaves a process behind (as a desktop launcher hands
    // over an app); the program adopts it while the command runs.
    PosixProcessLauncher tools;
    const auto tool =
        tools.spawn({.executable = "/bin/sh",
                     .arguments = {"-c",
                                   "setsid -f /bin/sh -c 'echo $$ > ready.fifo; exec /bin/sleep "
                                   "3013'; read -r pid < ready.fifo; echo $pid > app.pid"},
                     .environment = std::nullopt,
                     .workingDirectory = home.path()});
    ASSERT_TRUE(tool.has_value());
    EXPECT_EQ(tools.reap(*tool), (Exit{Exit::Kind::exited, 0}));
    const auto app = pidsIn(home.file("app.pid"));
    ASSERT_EQ(app.size(), 1u);
    EXPECT_TRUE(ownChildren().contains(app[0]));

    EXPECT_EQ(launcher.poll(keeper), ProcessLauncher::Poll::running);
    std::ofstream(home.file("go.fifo")) << "go\n";
    EXPECT_EQ(launcher.reap(keeper), (Exit{Exit::Kind::signalled, SIGKILL}));
    EXPECT_EQ(::kill(app[0], 0), 0) << "the app is none of the run's";
    EXPECT_EQ(ownChildren(), std::set<pid_t>({app[0]}));
    ::kill(app[0], SIGKILL);
}

}  // namespace
}  // namespace vz
