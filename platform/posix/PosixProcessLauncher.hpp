#pragma once

#include <memory>

#include "platform/api/ProcessLauncher.hpp"

namespace vz {

// Child processes through posix_spawn (a new process group, default signal actions, an empty
// signal mask, the standard streams on /dev/null, every other descriptor closed), watched with
// waitid without reaping and reaped with waitpid. A request whose program, argument or variable
// holds a NUL byte is refused with EINVAL: it could not reach the child unchanged.
class PosixProcessLauncher final : public ProcessLauncher {
  public:
    static std::shared_ptr<PosixProcessLauncher> shared();

    Spawned spawn(const Request& request) override;
    Poll poll(std::int32_t pid) override;
    std::optional<Exit> reap(std::int32_t pid) override;
    void signalGroup(std::int32_t pid, Signal signal) override;
    Captured runCapturingOutput(const Request& request, double timeout) override;
    CapturedStreams runCapturingStreams(const Request& request, double timeout,
                                        std::size_t limit) override;

  private:
    // Spawns with standard output on `outputFD` and standard error on `errorFD` when they are
    // not negative.
    Spawned spawnWithOutput(const Request& request, int outputFD, int errorFD = -1);
    // Stops a child that is still running: SIGTERM to its group, SIGKILL after a grace period,
    // then reaps it.
    void stop(std::int32_t pid);
};

}  // namespace vz
