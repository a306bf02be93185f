#include "ui/base/PictureThread.hpp"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <set>
#include <thread>

namespace vz {

namespace {

std::atomic<int>& jobsBeingDone() {
    static std::atomic<int> count{0};
    return count;
}

// A job that draws this long has made the allocator take memory it keeps once freed.
constexpr std::chrono::milliseconds drewForLong{200};

// The job a lane does, on that lane's thread: its thread's shared part while it may be timed.
struct CurrentJob {
    void* shared = nullptr;
    std::uint64_t job = 0;
};
thread_local CurrentJob currentJob;

}  // namespace

struct PictureThread::Shared : std::enable_shared_from_this<Shared> {
    struct Job {
        std::string name;
        std::function<void(bool)> run;
    };
    // One thread taking jobs.
    struct Lane {
        std::thread thread;
        // The number of the job it does; 0 when it waits for one.
        std::uint64_t job = 0;
        std::string name;
        // What it does, to be done again without drawing once it is set aside.
        std::function<void(bool)> again;
        bool setAside = false;
        bool ended = false;
    };

    explicit Shared(MainLoop* loop) : loop(loop) {}

    // Starts a lane taking jobs; under the lock.
    void startLane() {
        lanes.emplace_back();
        Lane* lane = &lanes.back();
        lane->thread = std::thread([self = shared_from_this(), lane] { self->run(*lane); });
    }

    // Joins the lanes that ended; under the lock.
    void reap() {
        for (auto it = lanes.begin(); it != lanes.end();) {
            if (it->ended) {
                it->thread.join();
                it = lanes.erase(it);
            } else {
                ++it;
            }
        }
    }

    int lanesSetAside() const {
        int count = 0;
        for (const Lane& lane : lanes) {
            count += lane.setAside && lane.job != 0 ? 1 : 0;
        }
        return count;
    }

    bool busy() const {
        for (const Lane& lane : lanes) {
            if (lane.job != 0) {
                return true;
            }
        }
        return false;
    }

    // The lane doing the job numbered `job`, not set aside; under the lock.
    Lane* doing(std::uint64_t job) {
        for (Lane& lane : lanes) {
            if (lane.job == job && !lane.setAside && !lane.ended) {
                return &lane;
            }
        }
        return nullptr;
    }

    // On the loop's thread: the job numbered `job` has drawn for `slowAfter`.
    void overdue(std::uint64_t job) {
        std::lock_guard lock(mutex);
        reap();
        Lane* lane = doing(job);
        if (stopped || lane == nullptr) {
            return;
        }
        if (lanesSetAside() >= mostSetAside) {
            // Looked at again when one set aside ends.
            waiting.push_back(job);
            return;
        }
        setAside(*lane);
    }

    // Under the lock.
    void setAside(Lane& lane) {
        lane.setAside = true;
        ++setAsideCount;
        if (!lane.name.empty()) {
            slowNames.insert(lane.name);
        }
        // Done at once without drawing, so that its asker hears of it before the others.
        jobs.push_front({lane.name, std::move(lane.again)});
        startLane();
    }

    // Under the lock: a lane set aside ended, so one waiting past its time may be set aside.
    void setAsideWaiting() {
        while (!stopped && !waiting.empty() && lanesSetAside() < mostSetAside) {
            const std::uint64_t job = waiting.front();
            waiting.pop_front();
            if (Lane* lane = doing(job)) {
                setAside(*lane);
            }
        }
    }

    void run(Lane& lane) {
        for (;;) {
            Job job;
            bool draw = true;
            std::uint64_t number = 0;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopped || lane.setAside || !jobs.empty(); });
                if (stopped || lane.setAside) {
                    lane.ended = true;
                    idle.notify_all();
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
                draw = job.name.empty() || !slowNames.contains(job.name);
                number = ++jobsBegun;
                lane.job = number;
                lane.name = job.name;
                lane.again = draw ? job.run : nullptr;
                ++jobsBeingDone();
            }
            const auto began = std::chrono::steady_clock::now();
            currentJob = {.shared = draw ? this : nullptr, .job = number};
            job.run(draw);
            currentJob = {};
            job = {};
            if (std::chrono::steady_clock::now() - began >= drewForLong) {
                // Freed pages stay with the allocator's arenas otherwise, for good.
                ::malloc_trim(0);
            }
            {
                std::lock_guard lock(mutex);
                lane.job = 0;
                lane.again = nullptr;
                --jobsBeingDone();
                if (lane.setAside) {
                    // Drawn at last: its name may be drawn again.
                    slowNames.erase(lane.name);
                    lane.ended = true;
                    setAsideWaiting();
                    idle.notify_all();
                    return;
                }
            }
            idle.notify_all();
        }
    }

    // On the loop's thread, `slowAfter` from now: the job numbered `job` is set aside if it still
    // draws then.
    void timeFrom(std::uint64_t job) {
        if (loop == nullptr) {
            return;
        }
        loop->post([weak = weak_from_this(), loop = loop, job] {
            loop->after(slowAfter, [weak, job] {
                if (const auto self = weak.lock()) {
                    self->overdue(job);
                }
            });
        });
    }

    MainLoop* loop;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    std::list<Lane> lanes;
    // Jobs past their time while as many as may be were set aside.
    std::deque<std::uint64_t> waiting;
    std::set<std::string> slowNames;
    std::uint64_t jobsBegun = 0;
    int setAsideCount = 0;
    bool stopped = false;
};

PictureThread::PictureThread(MainLoop* loop) : shared_(std::make_shared<Shared>(loop)) {
    std::lock_guard lock(shared_->mutex);
    shared_->startLane();
}

PictureThread::~PictureThread() {
    stop();
    std::list<Shared::Lane> lanes;
    {
        std::lock_guard lock(shared_->mutex);
        lanes.splice(lanes.end(), shared_->lanes);
    }
    for (Shared::Lane& lane : lanes) {
        lane.thread.join();
    }
}

void PictureThread::post(std::string name, std::function<void(bool draw)> job) {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->stopped) {
            return;
        }
        shared_->reap();
        shared_->jobs.push_back({std::move(name), std::move(job)});
    }
    shared_->wake.notify_all();
}

void PictureThread::post(std::function<void()> job) {
    post({}, [job = std::move(job)](bool) { job(); });
}

void PictureThread::waitUntilIdle() {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [this] {
        if (!shared_->jobs.empty() && !shared_->stopped) {
            return false;
        }
        for (const Shared::Lane& lane : shared_->lanes) {
            if (lane.job != 0) {
                return false;
            }
        }
        return true;
    });
}

void PictureThread::stop() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopped = true;
        shared_->jobs.clear();
    }
    shared_->wake.notify_all();
    shared_->idle.notify_all();
}

bool PictureThread::drawing() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->busy();
}

int PictureThread::setAsideCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->setAsideCount;
}

void PictureThread::beginDrawing() {
    if (currentJob.shared != nullptr) {
        static_cast<Shared*>(currentJob.shared)->timeFrom(currentJob.job);
        currentJob.shared = nullptr;
    }
}

bool PictureThread::anyDrawing() {
    return jobsBeingDone().load() > 0;
}

}  // namespace vz
