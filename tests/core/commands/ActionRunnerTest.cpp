#include "core/commands/ActionRunner.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include "core/base/ManualLoop.hpp"
#include "platform/posix/PosixProcessLauncher.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

using testing::readFile;
using testing::TempDir;

// The real launcher, with hooks that tell the test where a run has got to.
class WatchedLauncher final : public ProcessLauncher {
  public:
    std::function<void(std::int32_t)> onSpawn;
    std::function<void()> onFirstPoll;
    std::function<void(std::int32_t)> onReap;
    std::vector<std::string> calls;

    Spawned spawn(const Request& request) override {
        auto spawned = real_.spawn(request);
        calls.push_back("spawn");
        if (onSpawn && spawned) {
            onSpawn(*spawned);
        }
        return spawned;
    }
    Poll poll(std::int32_t pid) override {
        if (polls_++ == 0 && onFirstPoll) {
            onFirstPoll();
        }
        return real_.poll(pid);
    }
    std::optional<Exit> reap(std::int32_t pid) override {
        calls.push_back("reap");
        if (onReap) {
            onReap(pid);
        }
        return real_.reap(pid);
    }
    void signalGroup(std::int32_t pid, Signal signal) override {
        calls.push_back(signal == Signal::kill ? "kill" : "term");
        real_.signalGroup(pid, signal);
    }
    Captured runCapturingOutput(const Request& request, double timeout) override {
        return real_.runCapturingOutput(request, timeout);
    }

  private:
    PosixProcessLauncher real_{/*endsDescendants=*/true};
    int polls_ = 0;
};

ActionCommand zsh(const std::string& script) {
    return ActionCommand::shell(script);
}

class ActionRunnerTest : public ::testing::Test {
  protected:
    std::shared_ptr<WatchedLauncher> launcher = std::make_shared<WatchedLauncher>();
    // Real children take real time, so their deadlines are on the system's monotonic clock.
    ActionRunner runner{launcher, SystemClock::shared()};
    TempDir home;
    RunHandle handle;

    ActionRunResult run(const ActionCommand& command, double timeout = 5) {
        return runner.runBlocking(command, timeout, home.path(), handle);
    }
};

TEST_F(ActionRunnerTest, ExitStatusAndSignalsBecomeTheResult) {
    EXPECT_EQ(run(zsh("exit 0")), ActionRunResult::success());
    EXPECT_EQ(run(zsh("exit 3")), ActionRunResult::failure(3));
    EXPECT_EQ(run(zsh("kill -9 $$")), ActionRunResult::failure(-9));
    EXPECT_EQ(runner.runningCount(), 0);
}

TEST_F(ActionRunnerTest, AMissingOrRefusedProgramCouldNotStart) {
    EXPECT_EQ(run(ActionCommand{"/nonexistent/tool", {}}), ActionRunResult::notStarted(ENOENT));
    // A NUL byte cannot reach the child as written: nothing starts.
    EXPECT_EQ(run(zsh(std::string("print a\0b", 9))), ActionRunResult::notStarted(EINVAL));
    // The system tools of the home platform are absent here; running them is an ordinary failure.
    EXPECT_EQ(run(ActionCommand::appleScript("beep")), ActionRunResult::notStarted(ENOENT));
    EXPECT_EQ(run(ActionCommand::shortcut("Morning")), ActionRunResult::notStarted(ENOENT));
    EXPECT_EQ(launcher->calls, std::vector<std::string>({"spawn", "spawn", "spawn", "spawn"}));
    EXPECT_EQ(runner.runningCount(), 0);
}

TEST_F(ActionRunnerTest, TheChildGetsExactlyThreeVariablesItsHomeAndNullStreams) {
    // cp copies its own environment, as the runner gave it, into a file in its working folder.
    EXPECT_EQ(run(ActionCommand{"/bin/cp", {"/proc/self/environ", "environ"}}),
              ActionRunResult::success());
    std::set<std::string> variables;
    std::stringstream entries(readFile(home.file("environ")));
    for (std::string entry; std::getline(entries, entry, '\0');) {
        variables.insert(entry);
    }
    EXPECT_EQ(variables, std::set<std::string>({"PATH=/usr/bin:/bin:/usr/sbin:/sbin",
                                                "HOME=" + home.path(), "LANG=en_US.UTF-8"}));

    EXPECT_EQ(run(zsh("if read -r line; then print data; else print eof; fi > stdin.txt")),
              ActionRunResult::success());
    EXPECT_EQ(readFile(home.file("stdin.txt")), "eof\n");
}

TEST_F(ActionRunnerTest, NoOtherDescriptorIsInherited) {
    const int open = ::open("/dev/null", O_RDONLY);  // without close-on-exec
    ASSERT_GE(open, 3);
    const auto path = "/proc/self/fd/" + std::to_string(open);
    EXPECT_EQ(run(ActionCommand{"/usr/bin/test", {"-e", path}}), ActionRunResult::failure(1));
    EXPECT_EQ(run(ActionCommand{"/usr/bin/test", {"-e", "/proc/self/fd/2"}}),
              ActionRunResult::success());
    ::close(open);
}

// Whether the process whose id a command wrote to the file is gone; kills it when it is not, so
// that no test leaves it behind.
bool isGone(const std::string& pidFile) {
    const auto pid = static_cast<pid_t>(std::stoi(readFile(pidFile)));
    if (::kill(pid, 0) == -1 && errno == ESRCH) {
        return true;
    }
    ::kill(pid, SIGKILL);
    return false;
}

TEST_F(ActionRunnerTest, ABackgroundProcessDiesWithItsGroupBeforeTheScriptIsReaped) {
    EXPECT_EQ(run(zsh("sleep 5 & print $! > bg.pid; exit 4")), ActionRunResult::failure(4));
    // Killed and reaped by the time the run has answered.
    EXPECT_TRUE(isGone(home.file("bg.pid")));
    EXPECT_EQ(launcher->calls, std::vector<std::string>({"spawn", "kill", "reap"}));
}

TEST_F(ActionRunnerTest, AProcessThatLeftTheGroupAndSessionEndsWithTheRunToo) {
    // The escaped process names itself through a pipe, so the script ends only once it runs.
    ASSERT_EQ(mkfifo(home.file("ready.fifo").c_str(), 0600), 0);
    const std::string escape =
        "setsid -f /bin/sh -c 'echo $$ > ready.fifo; exec /bin/sleep 3005'; "
        "read -r pid < ready.fifo; print $pid > escaped.pid; ";
    EXPECT_EQ(run(zsh(escape + "exit 3")), ActionRunResult::failure(3));
    EXPECT_TRUE(isGone(home.file("escaped.pid")));
}

TEST_F(ActionRunnerTest, AScriptThatKillsOrStopsItsKeeperStillEndsWithItsRun) {
    ASSERT_EQ(mkfifo(home.file("ready.fifo").c_str(), 0600), 0);
    const std::string escape =
        "setsid -f /bin/sh -c 'echo $$ > ready.fifo; exec /bin/sleep 3005'; "
        "read -r pid < ready.fifo; print $pid > escaped.pid; ";
    // A killed keeper fails the run at once.
    EXPECT_EQ(run(zsh(escape + "kill -KILL $PPID; exec /bin/sleep 3006")),
              ActionRunResult::failure(-SIGKILL));
    EXPECT_TRUE(isGone(home.file("escaped.pid")));

    // A stopped one cannot end the run, nor pass a stop on: the run is stopped once it is.
    std::thread cancelling;
    launcher->onSpawn = [&](std::int32_t keeper) {
        cancelling = std::thread([this, keeper] {
            siginfo_t info{};
            waitid(P_PID, static_cast<id_t>(keeper), &info, WSTOPPED | WNOWAIT);
            handle.cancel();
        });
    };
    EXPECT_EQ(run(zsh(escape + "kill -STOP $PPID; exit 0")), ActionRunResult::cancellation());
    cancelling.join();
    EXPECT_TRUE(isGone(home.file("escaped.pid")));
    EXPECT_EQ(runner.runningCount(), 0);
}

TEST_F(ActionRunnerTest, TimeOutStopsTheGroupPolitelyThenForcibly) {
    EXPECT_EQ(run(ActionCommand{"/bin/sleep", {"5"}}, 0.1), ActionRunResult::timeout());
    EXPECT_EQ(launcher->calls, std::vector<std::string>({"spawn", "term", "kill", "reap"}));
    // A child that exits during the grace time still timed out.
    EXPECT_EQ(run(zsh("trap 'exit 0' TERM; /bin/sleep 5 & wait"), 0.1), ActionRunResult::timeout());
}

TEST_F(ActionRunnerTest, StoppingKillsAProcessThatIgnoresTermWithItsGroup) {
    const auto fifo = home.file("ready.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The grandchild ignores SIGTERM, then names itself through the pipe; the test cancels the
    // run once it has read that.
    std::int32_t grandchild = 0;
    std::thread reader([&] {
        std::ifstream in(fifo);
        in >> grandchild;
        handle.cancel();
    });
    EXPECT_EQ(run(zsh("trap '' TERM; /bin/sh -c \"trap '' TERM; echo \\$\\$ > ready.fifo; "
                      "exec /bin/sleep 5\" & /bin/sleep 5")),
              ActionRunResult::cancellation());
    reader.join();
    ASSERT_GT(grandchild, 0);
    EXPECT_EQ(::kill(grandchild, 0), -1) << "killed and reaped before the run answered";
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(launcher->calls, std::vector<std::string>({"spawn", "term", "kill", "reap"}));
}

TEST_F(ActionRunnerTest, LimitsBelowTheMinimumOrNotANumberUseTheMinimum) {
    for (const double limit : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(run(ActionCommand{"/bin/sleep", {"5"}}, limit), ActionRunResult::timeout())
            << limit;
    }
}

TEST_F(ActionRunnerTest, CancellingWinsOverTheDeadline) {
    RunHandle cancelled;
    cancelled.cancel();
    EXPECT_EQ(runner.runBlocking(zsh("exit 0"), 5, home.path(), cancelled),
              ActionRunResult::cancellation());
    EXPECT_TRUE(launcher->calls.empty()) << "nothing starts once cancelled";

    // Cancelled right after the start, with a limit that passes at once as well.
    launcher->onSpawn = [this](std::int32_t) { handle.cancel(); };
    EXPECT_EQ(run(ActionCommand{"/bin/sleep", {"5"}}, 0), ActionRunResult::cancellation());
}

TEST_F(ActionRunnerTest, AChildIsForgottenBeforeItIsReaped) {
    std::vector<int> runningAtReap;
    launcher->onReap = [&](std::int32_t) { runningAtReap.push_back(runner.runningCount()); };
    run(zsh("exit 0"));
    run(ActionCommand{"/bin/sleep", {"5"}}, 0.05);
    // terminateAll can no longer reach an id that reaping frees for reuse.
    EXPECT_EQ(runningAtReap, std::vector<int>({0, 0}));
}

// A wall clock that the user moves an hour on at every look: a deadline on it would pass at once.
class JumpingWallClock final : public Clock {
  public:
    Date now() const override { return Date{1'800'000'000.0 + 3600.0 * ++reads_}; }
    double monotonic() const override { return SystemClock::shared().monotonic(); }

  private:
    mutable std::atomic<int> reads_{0};
};

TEST(ActionRunner, DeadlinesAreOnTheMonotonicClock) {
    JumpingWallClock clock;
    ActionRunner runner(std::make_shared<PosixProcessLauncher>(), clock);
    TempDir home;
    RunHandle handle;
    EXPECT_EQ(runner.runBlocking(ActionCommand::shell("exit 0"), 5, home.path(), handle),
              ActionRunResult::success());
}

TEST(ActionRunner, RunReportsOnTheLoopAndTerminateAllKillsEveryGroup) {
    ManualLoop loop;
    auto launcher = std::make_shared<WatchedLauncher>();
    auto runner = std::make_shared<ActionRunner>(launcher, SystemClock::shared());
    TempDir home;

    std::optional<ActionRunResult> first;
    runner->run(zsh("exit 2"), 5, home.path(), nullptr, loop, [&](auto r) { first = r; });
    ASSERT_TRUE(loop.waitForPosted(10));
    EXPECT_EQ(first, ActionRunResult::failure(2));

    // A long command, killed from outside once it is being watched.
    std::mutex mutex;
    std::condition_variable watching;
    bool polled = false;
    launcher->onFirstPoll = [&] {
        std::lock_guard lock(mutex);
        polled = true;
        watching.notify_all();
    };
    auto fresh = std::make_shared<WatchedLauncher>();
    std::optional<ActionRunResult> second;
    ActionRunner outside(fresh, SystemClock::shared());
    fresh->onFirstPoll = launcher->onFirstPoll;
    outside.run(ActionCommand{"/bin/sleep", {"5"}}, 5, home.path(), nullptr, loop,
                [&](auto r) { second = r; });
    {
        std::unique_lock lock(mutex);
        watching.wait(lock, [&] { return polled; });
    }
    EXPECT_EQ(outside.runningCount(), 1);
    outside.terminateAll();
    ASSERT_TRUE(loop.waitForPosted(10));
    EXPECT_EQ(second, ActionRunResult::failure(-SIGKILL));
    EXPECT_EQ(outside.runningCount(), 0);

    // A run cancelled before it starts ends without a process.
    auto handle = std::make_shared<RunHandle>();
    handle->cancel();
    std::optional<ActionRunResult> third;
    runner->run(zsh("exit 0"), 5, home.path(), handle, loop, [&](auto r) { third = r; });
    ASSERT_TRUE(loop.waitForPosted(10));
    EXPECT_EQ(third, ActionRunResult::cancellation());
}

TEST(ActionRunner, DestroyingTheRunnerKillsAndWaitsForItsRuns) {
    ManualLoop loop;
    TempDir home;
    auto launcher = std::make_shared<WatchedLauncher>();
    std::mutex mutex;
    std::condition_variable watching;
    bool polled = false;
    launcher->onFirstPoll = [&] {
        std::lock_guard lock(mutex);
        polled = true;
        watching.notify_all();
    };
    std::optional<ActionRunResult> result;
    {
        ActionRunner runner(launcher, SystemClock::shared());
        runner.run(ActionCommand{"/bin/sleep", {"5"}}, 5, home.path(), nullptr, loop,
                   [&](auto r) { result = r; });
        std::unique_lock lock(mutex);
        watching.wait(lock, [&] { return polled; });
    }
    loop.runPending();
    EXPECT_EQ(result, ActionRunResult::failure(-SIGKILL));
}

}  // namespace
}  // namespace vz
