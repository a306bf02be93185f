#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/base/MainLoop.hpp"
#include "core/strip/PerfRecorder.hpp"

namespace vz {

// Measures how long the main loop takes to answer: a thread of its own posts an empty task to the
// loop, waits for it to run, and records every wait longer than `threshold` under
// "main.stall_ms" and "main.stall_ms.<phase>". Used only by the performance test.
class MainThreadWatchdog {
  public:
    static constexpr double threshold = 0.016;
    static constexpr const char* threadName = "vuviduzo.perf.watchdog";

    // How the thread reads the time and pauses between pings; the real clock and a pause that
    // stopping cuts short by default.
    struct Timing {
        std::function<double()> now;
        std::function<void(double seconds)> sleep;
    };

    // `recorder` and `loop` must outlive the watchdog.
    MainThreadWatchdog(PerfRecorder& recorder, MainLoop& loop, double tick);
    MainThreadWatchdog(PerfRecorder& recorder, MainLoop& loop, double tick, Timing timing);
    // Stops the thread and waits for it to end: a ping still waiting for the loop is given up,
    // so nothing is recorded or posted once the watchdog is gone.
    ~MainThreadWatchdog();
    MainThreadWatchdog(const MainThreadWatchdog&) = delete;
    MainThreadWatchdog& operator=(const MainThreadWatchdog&) = delete;

    double tick() const { return tick_; }
    void start();
    void stop();
    bool isRunning() const;
    std::string phase() const;
    void setPhase(std::string phase);

  private:
    struct Shared;
    static void run(std::shared_ptr<Shared> shared);

    double tick_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace vz
