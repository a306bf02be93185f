#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/panel/StripLayerAnimation.hpp"
#include "core/strip/PerfSignpost.hpp"
#include "ui/design/FrameAnimator.hpp"

namespace vz {

class StripPanel;

// The strip's opening and closing motions on its window: the opacity and the slide, evaluated
// once a frame by the animator. A motion that interrupts another starts from what is on screen,
// so the strip reverses smoothly; a motion's completion runs once, at its end, or at the safety
// finish should the frames stop coming, and never once a newer motion replaced it. While the
// perf recorder is on it samples the frames of each motion. Main thread only.
class StripPanelAnimation {
  public:
    // The running motion.
    struct Running {
        // As started (its from-values are where it really started).
        StripLayerAnimation animation;
        std::uint64_t generation = 0;
        double started = 0;
        // The display's frame rate (60 when unknown).
        double framesPerSecond = 60;
        std::function<void()> done;
        // Perf-clock times of its frames, the first at its start.
        std::vector<double> frames;
        PerfSignpost::IntervalState signpost{};
        std::optional<double> firstShown;
        std::optional<double> fullyShown;
    };

    // The safety finish's margin after a motion's duration.
    static constexpr double safetyMargin = 0.15;

    // The loop, the clock and the window must outlive the presenter.
    StripPanelAnimation(MainLoop& loop, const Clock& clock, StripPanel& panel);
    ~StripPanelAnimation();
    StripPanelAnimation(const StripPanelAnimation&) = delete;
    StripPanelAnimation& operator=(const StripPanelAnimation&) = delete;

    // Shows the window at this opacity and offset (points, away from the strip's edge) now.
    void present(double opacity, double offset);
    const StripLayerAnimation::State& presented() const { return presented_; }
    // Runs a motion at the display's frame rate (none: the animator's rate is kept, and the frame
    // samples count 60); `done` runs at its end.
    void run(StripLayerAnimation animation, std::optional<int> framesPerSecond,
             std::function<void()> done);
    const std::optional<Running>& running() const { return running_; }

    // The animator of every motion on the strip's window (the footer's fade too).
    FrameAnimator& animator() { return animator_; }

  private:
    void finish(std::uint64_t generation);
    void frameTick(double time);
    void recordFrameStats(const Running& finished) const;

    MainLoop& loop_;
    const Clock& clock_;
    StripPanel& panel_;
    FrameAnimator animator_;
    std::optional<Running> running_;
    std::uint64_t generation_ = 0;
    StripLayerAnimation::State presented_{0, 0};
    Timer safety_;
    Lifetime lifetime_;
};

}  // namespace vz
