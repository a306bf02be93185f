/*
 * Keeps the newest write for each key and runs the kept writes on a serial queue. `schedule`
 * records a write and posts at most one drain at a time. `drain` takes the pending writes under
 * the mutex and runs them after releasing it. `flush` runs a drain synchronously on the same
 * queue, after any drain already posted there.
 */
#include "core/configuration/PersistenceQueue.hpp"

namespace vz {

PersistenceQueue::PersistenceQueue(std::string label, double delay)
    : delay_(delay), queue_(std::move(label)) {}

PersistenceQueue::~PersistenceQueue() {
    flush();
}

void PersistenceQueue::schedule(const std::string& key, Write write) {
    bool alreadyScheduled;
    {
        std::lock_guard lock(mutex_);
        // Scheduling a key again replaces its write but keeps its first position in the run order.
        if (!pending_.contains(key)) {
            order_.push_back(key);
        }
        pending_.insert_or_assign(key, std::move(write));
        // Only the first schedule since the last drain posts one; later schedules are picked up by
        // that drain.
        alreadyScheduled = drainScheduled_;
        drainScheduled_ = true;
    }
    if (alreadyScheduled) {
        return;
    }
    if (delay_ > 0) {
        queue_.asyncAfter(delay_, [this] { drain(); });
    } else {
        queue_.async([this] { drain(); });
    }
}

void PersistenceQueue::drain() {
    std::vector<Write> run;
    {
        std::lock_guard lock(mutex_);
        run.reserve(order_.size());
        for (const auto& key : order_) {
            if (auto it = pending_.find(key); it != pending_.end()) {
                run.push_back(std::move(it->second));
            }
        }
        pending_.clear();
        order_.clear();
        // Cleared before the writes run, so a write that schedules again posts a fresh drain.
        drainScheduled_ = false;
    }
    // The lock is not held here, so a write may call `schedule` without deadlocking.
    for (auto& write : run) {
        write();
    }
    std::lock_guard lock(mutex_);
    written_ += static_cast<int>(run.size());
}

void PersistenceQueue::flush() {
    queue_.sync([this] { drain(); });
}

int PersistenceQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pending_.size());
}

int PersistenceQueue::writeCount() const {
    std::lock_guard lock(mutex_);
    return written_;
}

}  // namespace vz
