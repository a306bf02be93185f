#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/SerialQueue.hpp"

namespace vz {

// The coalescing writer through which stores are saved without blocking the main thread. A write
// is scheduled under a key (by convention the defaults key of the store); only the newest write
// per key is kept, and a drain on the queue's own thread runs the kept writes in the order their
// keys were first scheduled. `flush()` runs everything pending before it returns.
class PersistenceQueue {
  public:
    using Write = std::function<void()>;

    static constexpr const char* standardLabel = "app.vuviduzo.persist";

    explicit PersistenceQueue(std::string label = standardLabel, double delay = 0);
    // Runs what is still pending, so that nothing scheduled is lost when the queue goes away.
    ~PersistenceQueue();
    PersistenceQueue(const PersistenceQueue&) = delete;
    PersistenceQueue& operator=(const PersistenceQueue&) = delete;

    // Any thread. Never runs the write on the caller's thread.
    void schedule(const std::string& key, Write write);
    // Runs every pending write now and returns when they have run. Must not be called from a write.
    void flush();

    int pendingCount() const;
    int writeCount() const;
    const std::string& label() const { return queue_.label(); }

  private:
    void drain();

    double delay_;
    mutable std::mutex mutex_;
    std::map<std::string, Write> pending_;
    std::vector<std::string> order_;
    bool drainScheduled_ = false;
    int written_ = 0;
    SerialQueue queue_;  // last: its worker stops before the state above goes away
};

}  // namespace vz
