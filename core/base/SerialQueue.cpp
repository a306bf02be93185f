/*
 * Runs work items one at a time on one worker thread started at construction. async appends to a
 * deque and asyncAfter files work by deadline; the worker moves due delayed work behind what is
 * queued and runs it outside the lock. The destructor sets stopping and joins once queued work has
 * run; delayed work not yet due then never runs.
 */
#include "core/base/SerialQueue.hpp"

#include <cstdio>
#include <cstdlib>

namespace vz {

SerialQueue::SerialQueue(std::string label, MainLoop& loop)
    : label_(std::move(label)), loop_(&loop), worker_([this] { run(); }) {}

SerialQueue::SerialQueue(std::string label)
    : label_(std::move(label)), loop_(nullptr), worker_([this] { run(); }) {}

MainLoop* SerialQueue::requireLoop() const {
    if (!loop_) {
        std::fprintf(stderr, "vuviduzo: %s has no main loop to report to\n", label_.c_str());
        std::abort();
    }
    return loop_;
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SerialQueue::async(Work work) {
    {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void SerialQueue::asyncAfter(double delay, Work work) {
    // The negated test also sends zero, negative and NaN delays straight to the queue.
    if (!(delay > 0)) {
        async(std::move(work));
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(delay));
    {
        std::lock_guard lock(mutex_);
        delayed_.emplace(deadline, std::move(work));
    }
    wake_.notify_one();
}

void SerialQueue::sync(const Work& work) {
    // Waiting on its own worker would never return, so the process stops instead.
    if (isCurrent()) {
        std::fprintf(stderr, "vuviduzo: %s: sync() called on its own queue\n", label_.c_str());
        std::abort();
    }
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    // The captured locals stay valid because sync does not return until `done` is set.
    async([&] {
        work();
        std::lock_guard lock(doneMutex);
        done = true;
        doneSignal.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
}

void SerialQueue::run() {
    for (;;) {
        Work work;
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                const auto now = std::chrono::steady_clock::now();
                // Due delayed work goes behind work already queued.
                while (!delayed_.empty() && delayed_.begin()->first <= now) {
                    items_.push_back(std::move(delayed_.begin()->second));
                    delayed_.erase(delayed_.begin());
                }
                if (!items_.empty() || stopping_) {
                    break;
                }
                if (delayed_.empty()) {
                    wake_.wait(lock);
                } else {
                    // Wakes at the earliest deadline, or sooner when new work arrives or stopping
                    // is set.
                    wake_.wait_until(lock, delayed_.begin()->first);
                }
            }
            if (items_.empty()) {
                return;  // stopping, and everything queued has run
            }
            work = std::move(items_.front());
            items_.pop_front();
        }
        // Runs outside the lock so the work may itself call async.
        work();
    }
}

}  // namespace vz
