#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace vz {

// One thread that waits for every process the program leaves running and reaps later: each is
// named by a process descriptor (a pidfd), so no thread is held per process however long it
// runs, and a reused id is never mistaken for it. The thread starts with the first watch and
// lasts as long as the program. Process-wide; callable from any thread.
class ChildWatcher {
  public:
    using Steady = std::chrono::steady_clock;

    static ChildWatcher& shared();

    // Watches the process `handle` names. Once it has ended (it is not reaped here), `ended` is
    // called with the handle, which is closed after it returns. When it still runs at
    // `deadline`, `late` is called first. Both are called on the watcher's thread and must
    // return promptly: every other watch waits meanwhile. False, with the handle closed and
    // neither called, when the watcher's thread cannot be started.
    bool watch(int handle, std::function<void(int handle)> ended,
               std::optional<Steady::time_point> deadline = std::nullopt,
               std::function<void()> late = {});

  private:
    ChildWatcher() = default;

    struct Watch {
        int handle = -1;
        std::function<void(int)> ended;
        std::optional<Steady::time_point> deadline;
        std::function<void()> late;
    };

    // The thread: waits for the watched processes, the nearest deadline and the next watch.
    void run();

    std::mutex lock_;
    // Watches given since the thread last looked.
    std::vector<Watch> added_;
    // Wakes the thread for a new watch (an eventfd); -1 until it is started.
    int wake_ = -1;
};

}  // namespace vz
