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

  private:
    // Spawns with standard output on `outputFD` when it is not negative.
    Spawned spawnWithOutput(const Request& request, int outputFD);
};

}  // namespace vz
