#pragma once

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <optional>
#include <set>

namespace vz {

// The program's own child processes, as every launcher of the program sees them: the ones a
// launcher started (known from their start until they are reaped), and the ones the program
// adopts. While a command runs under a keeper the program is a child subreaper, so that what the
// command started cannot leave the program's reach even when the command kills or stops its
// keeper: once a keeper has ended without ending its run, every process of that run is the
// program's child or below one, and `reap` of the keeper ends and reaps them all. The program is
// no subreaper while no command runs: orphans of apps it opens then go to the system as before,
// and the few it adopts during a run are reaped when they end, never ended by it.
//
// Telling adopted children apart: a keeper adopts its run's orphans while it lives, so a child of
// the program that was there while the keeper was known to live (a `snapshot` taken before a
// look that found the keeper running) is none of the run's. What appears after, is not in the
// program's own process group (the children Qt and libraries start stay there) and started no
// earlier than the keeper is the run's. Process-wide; callable from any thread.
class ProgramChildren {
  public:
    static ProgramChildren& shared();

    // Starts a child with `start` (a fork or spawn that answers its id, or -1), so that no run's
    // end sees it before it is known. A keeper makes the program a subreaper first.
    pid_t launch(const std::function<pid_t()>& start, bool keeper);

    // A keeper's run as the launcher knows it.
    struct Run {
        // When the keeper started, in clock ticks since boot (/proc's start time).
        unsigned long long started = 0;
        // The program's children at the last look that found the keeper still running.
        std::set<pid_t> before;
        // Whether the keeper said it ended everything of its run before it ended.
        bool endedItsRun = false;
    };

    // Waits for a child a launcher started to end, reaps it and forgets it in one step, so its id
    // is never mistaken for another's. For a keeper (`run` given) whose run was not ended by it,
    // first ends and reaps every process of the run. Answers waitpid's status; none when the
    // child cannot be reaped.
    std::optional<int> reap(pid_t pid, const std::function<Run()>& run = {});

    // The ids of the program's children now, of every thread.
    static std::set<pid_t> snapshot();
    // A descriptor that names the process itself, however soon its id is reused once it is
    // reaped (a pidfd, closed on exec); -1 when it cannot be opened.
    static int openHandle(pid_t pid);
    // A process's start time in clock ticks since boot; 0 when it cannot be read.
    static unsigned long long startTime(pid_t pid);

  private:
    ProgramChildren() = default;
    // Kills and reaps the children that belong to the run, over and over as their own children
    // come to the program, until none is left. Under the lock.
    void endRun(const Run& run);
    // Watches every adopted child that is none of a run's (`ChildWatcher`), and reaps it when it
    // ends. Under the lock, once no command runs.
    void watchAdopted();

    std::mutex lock_;
    std::set<pid_t> launched_;
    std::set<pid_t> watched_;
    int keepers_ = 0;
};

}  // namespace vz
