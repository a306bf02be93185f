/*
 * Calls a tick with the perf clock's time at the frame rate, through a repeating main-loop timer.
 * start schedules the timer, pause cancels it, and a rate change restarts a running timer at the
 * new interval.
 */
#include "ui/design/DisplayLinkTicker.hpp"

#include <cmath>

#include "core/strip/PerfRecorder.hpp"

namespace vz {

namespace {

double validRate(double framesPerSecond) {
    // NaN, infinity or a rate below 1 becomes 60, so the interval stays finite; 0.5 gives 60.
    return std::isfinite(framesPerSecond) && framesPerSecond >= 1 ? framesPerSecond : 60;
}

}  // namespace

DisplayLinkTicker::DisplayLinkTicker(MainLoop& loop, Tick tick, double framesPerSecond)
    : loop_(loop), tick_(std::move(tick)), framesPerSecond_(validRate(framesPerSecond)) {}

DisplayLinkTicker::~DisplayLinkTicker() = default;

void DisplayLinkTicker::start() {
    // Keeps a running timer instead of scheduling a second one.
    if (timer_.isActive()) {
        return;
    }
    timer_ = loop_.scheduleRepeating(1.0 / framesPerSecond_, [this] {
        if (tick_) {
            tick_(perfNow());
        }
    });
}

void DisplayLinkTicker::pause() {
    timer_.cancel();
}

void DisplayLinkTicker::setFramesPerSecond(double framesPerSecond) {
    const double rate = validRate(framesPerSecond);
    // Compared after validation, so setting 0 while at 60 does nothing.
    if (rate == framesPerSecond_) {
        return;
    }
    framesPerSecond_ = rate;
    if (timer_.isActive()) {
        timer_.cancel();
        start();
    }
}

}  // namespace vz
