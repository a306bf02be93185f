#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vz {

// A thread of its own that draws pictures from outside, one job at a time in the order asked,
// so that no file of another program is decoded on the main thread. A picture can take seconds
// and cannot be cut short; quitting never waits for it: `stop` takes no more jobs and returns at
// once, and the program ends without waiting while `anyDrawing` (see app/main.cpp).
class PictureThread {
  public:
    PictureThread();
    // Waits for the job being done, if any (a program that ends while one draws ends first).
    ~PictureThread();
    PictureThread(const PictureThread&) = delete;
    PictureThread& operator=(const PictureThread&) = delete;

    // Does `job` on the thread after the jobs asked before; nothing once stopped.
    void post(std::function<void()> job);
    // Waits until every job asked for is done (tests and benchmarks, never the running program's
    // main thread).
    void waitUntilIdle();
    // Takes no more jobs and drops those not begun; the one being done goes on. Returns at once.
    void stop();
    // Whether a job is being done.
    bool drawing() const;

    // Whether any picture thread of the process is doing a job.
    static bool anyDrawing();

  private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace vz
