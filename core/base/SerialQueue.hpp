#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include "core/base/MainLoop.hpp"

namespace vz {

// A named serial queue: one worker thread that runs its work items one after another, in the
// order they were submitted. Results travel back to the main loop as closures.
class SerialQueue {
  public:
    using Work = std::function<void()>;

    SerialQueue(std::string label, MainLoop& loop);
    // A queue whose work reports back to nobody (no main loop).
    explicit SerialQueue(std::string label);
    // Runs the work still queued, then stops the worker; work delayed with asyncAfter that is not
    // due yet is dropped.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }
    MainLoop* loop() const { return loop_; }

    // Queues work; returns at once.
    void async(Work work);
    // Queues work once `delay` seconds have passed (at once for a delay of 0 or less). Work that
    // was queued earlier but comes due later runs later.
    void asyncAfter(double delay, Work work);

    // Runs `work` on the queue and hands its result to `done` on the main loop.
    template <class Fn, class Done>
    void async(Fn work, Done done) {
        MainLoop* loop = requireLoop();
        async([loop, work = std::move(work), done = std::move(done)]() mutable {
            if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>) {
                work();
                loop->post(std::move(done));
            } else {
                auto result = work();
                loop->post([done = std::move(done), result = std::move(result)]() mutable {
                    done(std::move(result));
                });
            }
        });
    }

    // Runs work on the queue and waits for it. Must not be called from the queue itself.
    void sync(const Work& work);

    // Whether the caller runs on this queue's worker thread.
    bool isCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }

  private:
    using TimePoint = std::chrono::steady_clock::time_point;
    void run();
    MainLoop* requireLoop() const;

    std::string label_;
    MainLoop* loop_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Work> items_;
    std::multimap<TimePoint, Work> delayed_;  // equal deadlines keep their submission order
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace vz
