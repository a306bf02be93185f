#pragma once

#include <map>
#include <optional>
#include <string>

namespace vz {

// Keeps one copy of the program running per user: a lock on a file in the user's runtime folder,
// held for the life of the process. Two copies would each rewrite the whole settings domain from
// their own memory, losing the other's changes, and fight over the same hot keys. The system
// drops the lock when the process ends in any way, so a copy that crashed never blocks the next.
class InstanceLock {
  public:
    enum class State {
        // This process is the running copy.
        held,
        // Another copy holds the lock.
        heldElsewhere,
        // No lock could be taken (see `error`); the program runs without one.
        unavailable,
    };

    static constexpr const char* fileName = "vuviduzo.lock";

    // "$XDG_RUNTIME_DIR/vuviduzo.lock" when that names an absolute folder; otherwise the same file
    // in the settings folder, which is the user's own too.
    static std::string pathFor(const std::map<std::string, std::string>& environment,
                               const std::string& settingsFolder);

    // Takes the lock without waiting; the file's folder is made (owner only) when it is missing.
    static InstanceLock acquire(const std::string& path);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // Lets go of the lock.
    ~InstanceLock();

    State state() const { return state_; }
    // For `heldElsewhere`: the running copy's process id, when it wrote one.
    std::optional<long> holder() const { return holder_; }
    // For `unavailable`: why.
    const std::string& error() const { return error_; }

    // The line for standard error when another copy runs.
    std::string alreadyRunningMessage() const;

  private:
    InstanceLock(State state, int fd) : state_(state), fd_(fd) {}
    void release();

    State state_;
    int fd_ = -1;
    std::optional<long> holder_;
    std::string error_;
};

}  // namespace vz
