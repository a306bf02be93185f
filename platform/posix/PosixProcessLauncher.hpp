#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/api/ProcessLauncher.hpp"

namespace vz {

// Child processes through posix_spawn (a new process group, default signal actions, an empty
// signal mask, the standard streams on /dev/null, every other descriptor closed), watched with
// waitid without reaping and reaped with waitpid. A request whose program, argument or variable
// holds a NUL byte is refused with EINVAL: it could not reach the child unchanged.
//
// A launcher made to end descendants (the one custom commands run through) starts each child
// under a keeper: a process forked for it that adopts every orphan below it (a child
// subreaper), starts the child in a group of its own, passes SIGTERM on to that group, and once
// the child has ended kills its group and every process it adopted, reaps them, and ends as the
// child did. What a command starts with `setsid` therefore cannot outlive its run, and orphans
// of anything else the program starts are never adopted by the keeper. A kill of the run kills
// the keeper itself, and a keeper that ends without having ended its run (killed or stopped by
// the command, or by that kill) leaves the rest to the program: while a keeper runs the program
// is a subreaper too, and reaping the keeper ends and reaps everything the run left
// (`ProgramChildren`).
class PosixProcessLauncher final : public ProcessLauncher {
  public:
    // `endsDescendants`: every child runs under a keeper (above). The id `spawn` answers is then
    // the keeper's; it is watched, reaped and signalled as the child would be (SIGTERM reaches
    // the child's group, a kill ends the whole run) and ends the way the child did, once
    // everything the child left running has been killed.
    explicit PosixProcessLauncher(bool endsDescendants = false);
    static std::shared_ptr<PosixProcessLauncher> shared();
    // The launcher of custom commands: one that ends every descendant of a run.
    static std::shared_ptr<PosixProcessLauncher> forCommands();

    Spawned spawn(const Request& request) override;
    Poll poll(std::int32_t pid) override;
    std::optional<Exit> reap(std::int32_t pid) override;
    void signalGroup(std::int32_t pid, Signal signal) override;
    // Watched through the program's one `ChildWatcher`; a launcher that ends descendants
    // answers ENOSYS.
    Spawned spawnWatched(const Request& request, double limit, bool keepsErrorOutput,
                         WatchCompletion told) override;
    Captured runCapturingOutput(const Request& request, double timeout) override;
    CapturedStreams runCapturingStreams(const Request& request, double timeout,
                                        std::size_t limit) override;

  private:
    // Starts the request under a keeper (see above); the keeper's id.
    Spawned spawnKept(const Request& request);
    // Spawns with standard output on `outputFD` and standard error on `errorFD` when they are
    // not negative.
    Spawned spawnWithOutput(const Request& request, int outputFD, int errorFD = -1);
    // Stops a child that is still running: SIGTERM to its group, SIGKILL after a grace period,
    // then reaps it.
    void stop(std::int32_t pid);

    // A running keeper: the pipe it reports on, and what the program knows of its run.
    struct Keeper {
        int report = -1;
        unsigned long long started = 0;
        std::set<pid_t> before;
    };
    // Takes a look at the program's children; keeps it as the keeper's when the keeper is still
    // running after it.
    void lookBefore(std::int32_t pid);

    bool endsDescendants_;
    std::mutex keepersLock_;
    std::map<std::int32_t, Keeper> keepers_;
};

}  // namespace vz
