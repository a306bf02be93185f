/*
 * Runs each command on a detached thread that calls `runBlocking` and posts the result to the
 * loop. `threads_`, guarded by `threadsLock_`, counts those threads so the destructor can wait for
 * zero. `runBlocking` spawns the child and keeps its pid in `pids_` while it runs. It polls with
 * `waitForEnd` until the child ends, the deadline passes or the handle is cancelled, then kills
 * the group and reaps. `terminateAll` and `runningCount` read the same pid set under `pidsLock_`.
 */
#include "core/commands/ActionRunner.hpp"

#include <chrono>
#include <cmath>
#include <thread>

namespace vz {

ActionRunner::ActionRunner(std::shared_ptr<ProcessLauncher> launcher, const Clock& clock)
    : launcher_(std::move(launcher)), clock_(clock) {}

// Killing first makes every child end, so each thread's poll returns and its count drops; the
// threads capture `this`, so the members must outlive them.
ActionRunner::~ActionRunner() {
    terminateAll();
    std::unique_lock lock(threadsLock_);
    threadsDone_.wait(lock, [this] { return threads_ == 0; });
}

void ActionRunner::run(const ActionCommand& command, double timeout, const std::string& home,
                       std::shared_ptr<RunHandle> handle, MainLoop& loop,
                       std::function<void(ActionRunResult)> done) {
    // With no handle given, a fresh one is made that no caller holds, so this run cannot be
    // cancelled, only timed out or killed by `terminateAll`.
    if (!handle) {
        handle = std::make_shared<RunHandle>();
    }
    {
        // Counted before the thread exists, so a destructor that runs right after `run` returns
        // still waits for it.
        std::lock_guard lock(threadsLock_);
        ++threads_;
    }
    std::thread([this, command, timeout, home, handle, &loop, done = std::move(done)]() mutable {
        auto result = runBlocking(command, timeout, home, *handle);
        loop.post([done = std::move(done), result] {
            if (done) {
                done(result);
            }
        });
        // The decrement is the thread's last use of `this`, after the result is posted.
        std::lock_guard lock(threadsLock_);
        --threads_;
        threadsDone_.notify_all();
    }).detach();
}

// The deadline and the cancel flag are checked before each poll, so a deadline already past
// returns false without polling; an interrupted poll is treated like a running child.
bool ActionRunner::waitForEnd(std::int32_t pid, double until, const RunHandle* handle) {
    for (;;) {
        if (clock_.monotonic() >= until) {
            return false;
        }
        if (handle && handle->isCancelled()) {
            return false;
        }
        switch (launcher_->poll(pid)) {
            case ProcessLauncher::Poll::ended:
            case ProcessLauncher::Poll::unwatchable:
                return true;
            case ProcessLauncher::Poll::running:
            case ProcessLauncher::Poll::interrupted:
                std::this_thread::sleep_for(std::chrono::duration<double>(pollInterval));
                break;
        }
    }
}

ActionRunResult ActionRunner::runBlocking(const ActionCommand& command, double timeout,
                                          const std::string& home, const RunHandle& handle) {
    if (handle.isCancelled()) {
        return ActionRunResult::cancellation();
    }
    ProcessLauncher::Request request{command.executable, command.arguments,
                                     ActionCommand::environment(home), home};
    const auto spawned = launcher_->spawn(request);
    if (!spawned) {
        return ActionRunResult::notStarted(spawned.error());
    }
    const auto pid = *spawned;
    insertPID(pid);

    // `std::max(NaN, 0.05)` yields NaN, hence the separate check. Example: 0.01 becomes 0.05, NaN
    // becomes 0.05, 5 stays 5.
    const double limit = std::isnan(timeout) ? minimumTimeout : std::max(timeout, minimumTimeout);
    const double deadline = clock_.monotonic() + limit;

    if (waitForEnd(pid, deadline, &handle)) {
        // Ended while unreaped, so its group still exists: whatever it left running dies now.
        launcher_->signalGroup(pid, ProcessLauncher::Signal::kill);
        const auto exit = forgetAndReap(pid);
        if (!exit) {
            return ActionRunResult::failure(-1);
        }
        // A child ended by signal 9 reports failure(-9).
        if (exit->kind == ProcessLauncher::Exit::Kind::signalled) {
            return ActionRunResult::failure(-exit->value);
        }
        return exit->value == 0 ? ActionRunResult::success()
                                : ActionRunResult::failure(exit->value);
    }

    // Read before any signal is sent; a cancel that lands after the deadline but before this read
    // is reported as a cancellation.
    const bool cancelled = handle.isCancelled();
    launcher_->signalGroup(pid, ProcessLauncher::Signal::terminate);
    // No handle is passed, so a cancel cannot cut the grace short; the result is ignored because
    // SIGKILL follows either way.
    waitForEnd(pid, clock_.monotonic() + killGrace, nullptr);
    launcher_->signalGroup(pid, ProcessLauncher::Signal::kill);
    forgetAndReap(pid);
    return cancelled ? ActionRunResult::cancellation() : ActionRunResult::timeout();
}

void ActionRunner::terminateAll() {
    // Signalled under the lock: an id in the set belongs to a child that is not reaped yet.
    std::lock_guard lock(pidsLock_);
    for (const auto pid : pids_) {
        launcher_->signalGroup(pid, ProcessLauncher::Signal::kill);
    }
}

int ActionRunner::runningCount() const {
    std::lock_guard lock(pidsLock_);
    return static_cast<int>(pids_.size());
}

void ActionRunner::insertPID(std::int32_t pid) {
    std::lock_guard lock(pidsLock_);
    pids_.insert(pid);
}

void ActionRunner::removePID(std::int32_t pid) {
    std::lock_guard lock(pidsLock_);
    pids_.erase(pid);
}

std::optional<ProcessLauncher::Exit> ActionRunner::forgetAndReap(std::int32_t pid) {
    removePID(pid);
    return launcher_->reap(pid);
}

}  // namespace vz
