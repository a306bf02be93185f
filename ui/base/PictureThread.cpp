#include "ui/base/PictureThread.hpp"

#include <atomic>

namespace vz {

namespace {

std::atomic<int>& jobsBeingDone() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace

PictureThread::PictureThread() : thread_([this] { run(); }) {}

PictureThread::~PictureThread() {
    stop();
    thread_.join();
}

void PictureThread::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            return;
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void PictureThread::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PictureThread::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
}

bool PictureThread::drawing() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

bool PictureThread::anyDrawing() {
    return jobsBeingDone().load() > 0;
}

void PictureThread::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
            if (stopped_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            ++jobsBeingDone();
        }
        job();
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
            --jobsBeingDone();
        }
        idle_.notify_all();
    }
}

}  // namespace vz
