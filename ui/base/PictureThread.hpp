#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/MainLoop.hpp"

namespace vz {

// A thread of its own that draws pictures from outside, one job at a time in the order asked,
// so that no file of another program is decoded on the main thread. A picture can take seconds
// and cannot be cut short; quitting never waits for it: `stop` takes no more jobs and returns at
// once, and the program ends without waiting while `anyDrawing` (see app/main.cpp).
//
// One slow picture never keeps the others waiting: a job still drawing `slowAfter` seconds after
// it began to draw (`beginDrawing`, on the clock of `loop`) is set aside, to end on its own, and a
// new thread takes the jobs after it, up to `mostSetAside` set aside at once. The job set aside is
// done again at once without drawing, and so is every later job of the same name until it ends:
// told not to draw, it hands over what it has without the slow picture (what the job set aside
// hands over when it ends is its asker's to take or drop). Once a job that drew for long ends,
// the memory the drawing took is given back to the system.
class PictureThread {
  public:
    // Seconds a job may draw before the jobs after it go on without it: a real icon draws in
    // milliseconds, the heaviest drawing an icon may be in about half a second.
    static constexpr double slowAfter = 1.0;
    // Most jobs set aside and still drawing at once; past that, later jobs wait for one to end.
    static constexpr int mostSetAside = 2;

    // `loop` (which outlives the thread) tells when a job has drawn for `slowAfter`; none: jobs
    // are never set aside.
    explicit PictureThread(MainLoop* loop = nullptr);
    // Waits for the jobs being done, if any (a program that ends while one draws ends first).
    ~PictureThread();
    PictureThread(const PictureThread&) = delete;
    PictureThread& operator=(const PictureThread&) = delete;

    // Does `job` on the thread after the jobs asked before; nothing once stopped. `job` is given
    // whether to draw: false when a job of the same `name` was set aside and still draws (done
    // again so).
    void post(std::string name, std::function<void(bool draw)> job);
    void post(std::function<void()> job);
    // Waits until every job asked for is done, those set aside too (tests and benchmarks, never
    // the running program's main thread).
    void waitUntilIdle();
    // Takes no more jobs and drops those not begun; those being done go on. Returns at once.
    void stop();
    // Whether a job is being done.
    bool drawing() const;
    // How many jobs were set aside since the thread was made.
    int setAsideCount() const;

    // Called by a job as its drawing begins, after what it does first (finding its file): from
    // now, it may draw `slowAfter` before it is set aside. A job that never calls it never is.
    static void beginDrawing();

    // Whether any picture thread of the process is doing a job.
    static bool anyDrawing();

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace vz
