#include "platform/posix/PosixProcessLauncher.hpp"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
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

// Whether `condition` came to hold within a generous bound, looked at again and again.
bool becomes(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// This test program's threads now.
std::size_t threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

// What the watches told, as it comes on the watcher's thread.
class Told {
  public:
    ProcessLauncher::WatchCompletion completion() {
        return [this](ProcessLauncher::Watched watched) {
            std::lock_guard lock(mutex_);
            told_.push_back(std::move(watched));
            changed_.notify_all();
        };
    }
    // Waits for `count` answers (bounded); all that came.
    std::vector<ProcessLauncher::Watched> waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(30), [&] { return told_.size() >= count; });
        return told_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ProcessLauncher::Watched> told_;
};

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
    EXPECT_TRUE(becomes([] { return ownChildren().empty(); })) << "reaped once it ended";
}

TEST(WatchedChild, ChildrenThatRunOnHoldNoThreadAndAreReapedWhenTheyEnd) {
    PosixProcessLauncher launcher;
    Told told;
    const std::size_t threads = threadCount();
    std::vector<pid_t> pids;
    for (int i = 0; i < 12; ++i) {
        const auto spawned = launcher.spawnWatched({.executable = "/bin/sleep",
                                                    .arguments = {"3021"},
                                                    .environment = std::nullopt,
                                                    .workingDirectory = std::nullopt},
                                                   0, false, told.completion());
        ASSERT_TRUE(spawned.has_value()) << std::strerror(spawned.error());
        pids.push_back(*spawned);
    }
    const auto watched = told.waitFor(pids.size());
    ASSERT_EQ(watched.size(), pids.size());
    for (const auto& each : watched) {
        EXPECT_EQ(each.kind, ProcessLauncher::Watched::Kind::stillRunning);
    }
    EXPECT_LE(threadCount(), threads + 1) << "one thread watches them all";

    for (const pid_t pid : pids) {
        launcher.signalGroup(pid, ProcessLauncher::Signal::kill);
    }
    EXPECT_TRUE(becomes([&] {
        const auto children = ownChildren();
        return std::none_of(pids.begin(), pids.end(),
                            [&](pid_t pid) { return children.contains(pid); });
    })) << "each is reaped once it ends";
    EXPECT_EQ(told.waitFor(0).size(), pids.size()) << "told once each";
    EXPECT_LE(threadCount(), threads + 1);
}

TEST(WatchedChild, AChildThatEndsIsToldHowWithTheStartOfItsErrors) {
    using Kind = ProcessLauncher::Watched::Kind;
    const std::string many(ProcessLauncher::keptErrorOutput, 'x');
    struct Case {
        std::string script;
        bool keepsErrors;
        Exit exit;
        std::string errors;
    };
    const std::vector<Case> cases{
        {"echo 'gio: no such app' >&2; echo more >&2; exit 3",
         true,
         {Exit::Kind::exited, 3},
         "gio: no such app\nmore\n"},
        {"echo 'gio: no such app' >&2; exit 3", false, {Exit::Kind::exited, 3}, ""},
        {"kill -TERM $$", true, {Exit::Kind::signalled, SIGTERM}, ""},
        // Only the start is kept.
        {"head -c 9000 /dev/zero | tr '\\0' x >&2", true, {Exit::Kind::exited, 0}, many},
        // What it and its own children write there in all is bounded: past that, writes fail.
        {"head -c " + std::to_string(ProcessLauncher::errorOutputRoom + 100) +
             " /dev/zero | tr '\\0' x >&2 || exit 9",
         true,
         {Exit::Kind::exited, 9},
         many},
    };
    PosixProcessLauncher launcher;
    for (const Case& each : cases) {
        Told told;
        const auto spawned = launcher.spawnWatched({.executable = "/bin/sh",
                                                    .arguments = {"-c", each.script},
                                                    .environment = std::nullopt,
                                                    .workingDirectory = std::nullopt},
                                                   3600, each.keepsErrors, told.completion());
        ASSERT_TRUE(spawned.has_value()) << each.script;
        const auto watched = told.waitFor(1);
        ASSERT_EQ(watched.size(), 1u) << each.script;
        EXPECT_EQ(watched[0].kind, Kind::ended) << each.script;
        EXPECT_EQ(watched[0].exit, each.exit) << each.script;
        EXPECT_EQ(watched[0].errorOutput, each.errors) << each.script;
        EXPECT_FALSE(ownChildren().contains(*spawned)) << "reaped before it is told";
    }

    // A run that a keeper ends is waited for by its runner.
    PosixProcessLauncher commands{/*endsDescendants=*/true};
    const auto refused = commands.spawnWatched({.executable = "/bin/true",
                                                .arguments = {},
                                                .environment = std::nullopt,
                                                .workingDirectory = std::nullopt},
                                               1, false, [](ProcessLauncher::Watched) {});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), ENOSYS);
}

}  // namespace
}  // namespace vz
