/*
 * Measures input-to-frame latency for strip hovers and presses. The hooks open a mark with a start
 * time and a signpost interval, and the next display frame closes every pending mark into a
 * millisecond sample. installHooks must run for the strip to produce marks, and attach supplies
 * the link that mark starts and frame pauses, so the link ticks only while marks wait. The hook
 * lambdas hold the clock only weakly through self_, so they do nothing once it is gone.
 */
#include "core/perf/FrameClock.hpp"

#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripInteractionHooks.hpp"

namespace vz {

FrameClock::FrameClock(PerfRecorder& recorder, std::function<double()> now)
    : recorder_(recorder), now_(std::move(now)), self_(std::make_shared<FrameClock*>(this)) {}

FrameClock& FrameClock::shared() {
    static FrameClock clock(PerfRecorder::shared(), perfNow);
    return clock;
}

void FrameClock::installHooks() {
    std::weak_ptr<FrameClock*> weak = self_;
    StripInteractionHooks::hoverChanged = [weak](bool hovered) {
        if (auto self = weak.lock()) {
            (*self)->hooked(hoverMetric, hovered);
        }
    };
    StripInteractionHooks::pressedChanged = [weak](bool pressed) {
        if (auto self = weak.lock()) {
            (*self)->hooked(pressMetric, pressed);
        }
    };
}

void FrameClock::hooked(const char* metric, bool on) {
    // Ends of a hover or press are not timed.
    if (!on) {
        return;
    }
    double start = 0;
    // A handed-in time wins and is consumed, so it serves one mark only: handed in at 1.20 s,
    // frame at 1.25 s, sample 50 ms.
    if (nextEventTime) {
        start = *nextEventTime;
        nextEventTime.reset();
    } else if (auto event = currentEventTime ? currentEventTime() : std::nullopt) {
        start = *event;
    } else {
        start = now_();
    }
    mark(metric, start);
}

void FrameClock::attach(std::unique_ptr<Link> link) {
    // A null link or a second link is ignored, and the first link stays.
    if (link_ || !link) {
        return;
    }
    link_ = std::move(link);
    // The link waits paused for a mark; marks made before attach do not start it and wait for a
    // later mark.
    link_->pause();
}

void FrameClock::detach() {
    // The hooks are replaced, which drops the ones that point here.
    StripInteractionHooks::hoverChanged = nullptr;
    StripInteractionHooks::pressedChanged = nullptr;
    if (link_) {
        link_->pause();
        link_.reset();
    }
}

void FrameClock::mark(const std::string& metric, double start) {
    pending_.push_back(Mark{metric, start, PerfSignpost::begin(signpostName)});
    if (link_) {
        link_->start();
    }
}

void FrameClock::frame(double now) {
    // pending_ is emptied before closing, and the explicit clear leaves the moved-from vector in a
    // known empty state.
    std::vector<Mark> closing = std::move(pending_);
    pending_.clear();
    for (const Mark& m : closing) {
        PerfSignpost::end(signpostName, m.signpost);
        recorder_.record(m.metric, (now - m.start) * 1000.0);
    }
    if (link_) {
        link_->pause();
    }
}

}  // namespace vz
