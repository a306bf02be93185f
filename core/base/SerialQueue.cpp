#include "core/base/SerialQueue.hpp"

#include <cstdio>
#include <cstdlib>

namespace vz {

SerialQueue::SerialQueue(std::string label, MainLoop& loop)
    : label_(std::move(label)), loop_(loop), worker_([this] { run(); }) {}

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

void SerialQueue::sync(const Work& work) {
    if (isCurrent()) {
        std::fprintf(stderr, "vuviduzo: %s: sync() called on its own queue\n", label_.c_str());
        std::abort();
    }
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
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
            wake_.wait(lock, [this] { return stopping_ || !items_.empty(); });
            if (items_.empty()) {
                return;  // stopping, and everything queued has run
            }
            work = std::move(items_.front());
            items_.pop_front();
        }
        work();
    }
}

}  // namespace vz
