#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"

namespace vz {

// A main loop with fake time for tests. Nothing happens until the test says so: runPending() runs
// what was posted and what is due, advance() moves time forward and runs each timer at its time,
// in time order (timers due at the same moment in the order they were scheduled).
class ManualLoop final : public MainLoop, public Clock {
  public:
    explicit ManualLoop(Date wallStart = Date{1'800'000'000.0}, double monotonicStart = 1000.0);
    ~ManualLoop() override;

    void post(Task task) override;
    Timer schedule(double delay, Task task) override;
    Timer scheduleRepeating(double interval, Task task) override;
    bool isMainThread() const override;

    Date now() const override;
    double monotonic() const override;

    // Runs posted tasks (and the tasks they post) and timers already due; returns how many ran.
    std::size_t runPending();
    // Moves both clocks forward by `seconds`, running everything that comes due on the way.
    void advance(double seconds);
    // Sets the wall clock without touching monotonic time, as when the user changes the clock.
    void setWallClock(Date date);
    // Blocks until a task is posted (by another thread), then runs what is pending. Returns false
    // when nothing arrived within `giveUpAfter` seconds, so that a broken test fails, not hangs.
    bool waitForPosted(double giveUpAfter = 30.0);
    // Timers that may still fire.
    std::size_t activeTimers() const;

  private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        double interval;  // 0 for a one-shot timer
        Task task;
        std::shared_ptr<Timer::State> state;
    };

    Timer add(double delay, double interval, Task task);
    bool runOneDueTimer(double limit);
    std::size_t runPosted();

    std::thread::id owner_;
    double monotonic_;
    double wallOffset_;  // wall seconds minus monotonic seconds
    std::uint64_t nextSequence_ = 0;
    std::vector<Entry> timers_;

    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> queue_;
};

}  // namespace vz
