#pragma once

#include <functional>

#include "core/base/MainLoop.hpp"

namespace vz {

// A callback once per display frame, on the main loop, while started. It is made paused and
// costs nothing until its owner starts it; the owner pauses it again when it needs no frames.
// The frame rate is the display's (60 when unknown). Main thread only.
class DisplayLinkTicker {
  public:
    // Called with the frame's time on the perf clock (perfNow(), seconds).
    using Tick = std::function<void(double now)>;

    DisplayLinkTicker(MainLoop& loop, Tick tick, double framesPerSecond = 60);
    ~DisplayLinkTicker();
    DisplayLinkTicker(const DisplayLinkTicker&) = delete;
    DisplayLinkTicker& operator=(const DisplayLinkTicker&) = delete;

    void start();
    void pause();
    bool isPaused() const { return !timer_.isActive(); }
    // Follows the display the frames are for; a running ticker takes the new rate at once.
    void setFramesPerSecond(double framesPerSecond);
    double framesPerSecond() const { return framesPerSecond_; }

  private:
    MainLoop& loop_;
    Tick tick_;
    double framesPerSecond_;
    Timer timer_;
};

}  // namespace vz
