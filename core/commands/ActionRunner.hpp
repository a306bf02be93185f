#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "core/commands/ActionRunResult.hpp"
#include "core/commands/RunHandle.hpp"
#include "core/configuration/ActionCommand.hpp"
#include "platform/api/ProcessLauncher.hpp"

namespace vz {

// Runs the process of a custom command: a child that leads a process group of its own, in the
// user's home folder, with the standard streams on the null device and exactly PATH, HOME and
// LANG, watched every 20 ms until it ends, its time limit passes or the run is cancelled. At the
// end the whole group is killed, and with it, where the launcher ends descendants (the program's
// does), every process that left the group, so nothing the command started outlives it. The
// application owns one runner; `terminateAll` kills every group still running when the program
// ends, and the destructor does the same and waits for every run to finish.
class ActionRunner {
  public:
    // Between SIGTERM and SIGKILL when a run is stopped.
    static constexpr double killGrace = 0.3;
    static constexpr double pollInterval = 0.02;
    // The shortest time limit; also the limit of one that is not a number.
    static constexpr double minimumTimeout = 0.05;

    // Deadlines are read from the clock's monotonic time.
    ActionRunner(std::shared_ptr<ProcessLauncher> launcher, const Clock& clock);
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    // Runs the command on a thread of its own and hands the result to `done` on the loop. A
    // handle that is already cancelled ends the run before anything starts.
    void run(const ActionCommand& command, double timeout, const std::string& home,
             std::shared_ptr<RunHandle> handle, MainLoop& loop,
             std::function<void(ActionRunResult)> done);
    // The same, blocking the calling thread for the whole run.
    ActionRunResult runBlocking(const ActionCommand& command, double timeout,
                                const std::string& home, const RunHandle& handle);

    // Sends SIGKILL to the process group of every running child; returns at once. Each run then
    // sees its child end, reaps it and reports as usual.
    void terminateAll();
    // How many children are running now.
    int runningCount() const;

  private:
    // The look at the child: ended (or unwatchable), or still running once the wait is over.
    bool waitForEnd(std::int32_t pid, double until, const RunHandle* handle);
    void insertPID(std::int32_t pid);
    void removePID(std::int32_t pid);
    // Forgets the child, then reaps it: once its id is out of the set, terminateAll cannot
    // signal it, so a reaped id that the system hands to a new process is never signalled.
    std::optional<ProcessLauncher::Exit> forgetAndReap(std::int32_t pid);

    std::shared_ptr<ProcessLauncher> launcher_;
    const Clock& clock_;

    mutable std::mutex pidsLock_;
    std::set<std::int32_t> pids_;

    std::mutex threadsLock_;
    std::condition_variable threadsDone_;
    int threads_ = 0;
};

}  // namespace vz
