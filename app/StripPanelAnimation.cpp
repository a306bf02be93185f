// The strip's opening and closing motions, and their frame timing in perf runs.
#include <QScreen>
#include <string>

#include "app/StripContainerView.hpp"
#include "app/StripPanel.hpp"
#include "app/StripPanelController.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfStats.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/design/FrameAnimator.hpp"

namespace vz {

namespace {

// The animator key under which the motion runs; finishAnimation cancels it so that no more frames
// arrive.
constexpr const char* motionKey = "strip";
constexpr const char* signpostName = "strip.animation";
// The safety net's margin after a motion's duration.
constexpr double safetyMargin = 0.15;

}  // namespace

void StripPanelController::applyPresentation(double opacity, double offset) {
    // Kept so that a motion interrupting this one can start from what is actually on screen.
    presented_ = {static_cast<float>(opacity), offset};
    panel_->present(opacity, offset);
}

void StripPanelController::startOpenAnimation() {
    runAnimation(StripLayerAnimation::opening(reduceMotion(), model_->prefs()->stripPosition),
                 guarded([this] { openFinished(); }));
}

void StripPanelController::startCloseAnimation() {
    runAnimation(StripLayerAnimation::closing(reduceMotion(), 1, 0, model_->prefs()->stripPosition),
                 guarded([this] { closeFinished(); }));
}

void StripPanelController::runAnimation(StripLayerAnimation animation,
                                        std::function<void()> completion) {
    // A motion that interrupts another starts from what is on screen, so the strip reverses
    // smoothly.
    if (running_) {
        animation.opacity.from = presented_.opacity;
        // The slide distance is kept. A closing motion from 0 to 8 interrupted at offset 3 runs
        // from 3 to 11. A motion that leaves the strip visible keeps its own end, so it still
        // lands in place.
        const double slide = animation.offset.to - animation.offset.from;
        animation.offset.from = presented_.offset;
        if (!animation.leavesVisible()) {
            animation.offset.to = presented_.offset + slide;
        }
        PerfSignpost::end(signpostName, running_->signpost);
        running_.reset();
    }
    // Every callback captures the generation and checks it, so the ticks, finish and safety net of
    // a replaced motion do nothing.
    const std::uint64_t generation = ++generation_;
    RunningAnimation record;
    record.animation = animation;
    record.generation = generation;
    record.started = now();
    record.done = std::move(completion);
    record.frames = {perfNow()};
    record.signpost = PerfSignpost::begin(signpostName);
    running_ = std::move(record);
    // The start state is applied at once, before the animator's first tick.
    applyPresentation(animation.opacity.from, animation.offset.from);
    if (const auto display = currentScreen()) {
        animator_->ticker().setFramesPerSecond(display->maximumFramesPerSecond);
    }
    animator_->run(motionKey, animation.duration, guarded([this, generation](double t) {
                       if (running_ && running_->generation == generation) {
                           const auto state = running_->animation.state(t);
                           applyPresentation(state.opacity, state.offset);
                       }
                   }),
                   guarded([this, generation] { finishAnimation(generation); }));
    // Should the frames stop coming, the motion still ends.
    if (running_ && running_->generation == generation) {
        animationSafety_ =
            services_.loop.schedule(animation.duration + safetyMargin,
                                    guarded([this, generation] { finishAnimation(generation); }));
    }
    if (PerfRecorder::shared().isEnabled()) {
        animator_->onFrame = guarded([this](double time) { frameTick(time); });
    }
}

void StripPanelController::finishAnimation(std::uint64_t generation) {
    if (!running_ || running_->generation != generation) {
        return;
    }
    // Moved out and reset before done runs, so a completion that starts another motion finds none
    // running and does not treat itself as an interruption.
    RunningAnimation finished = std::move(*running_);
    running_.reset();
    animationSafety_.cancel();
    animator_->cancel(motionKey);
    PerfSignpost::end(signpostName, finished.signpost);
    finished.frames.push_back(perfNow());
    recordFrameStats(finished.frames, finished.animation.opacity.to > 0);
    const auto end = finished.animation.endState();
    applyPresentation(end.opacity, end.offset);
    if (finished.done) {
        finished.done();
    }
}

void StripPanelController::openFinished() {
    // The window's shadow is the compositor's; nothing to switch here.
}

// Only here does the strip count as hidden: clicks pass through again, and the footer is laid out
// for the closed state.
void StripPanelController::closeFinished() {
    isHiding_ = false;
    shown_ = false;
    panel_->setTakesMouse(false);
    applyPresentation(0, 0);
    updateFooter();
}

void StripPanelController::frameTick(double time) {
    if (!running_) {
        return;
    }
    running_->frames.push_back(time);
    if (running_->animation.opacity.to > 0) {
        const double first = running_->frames.front();
        // Both times are measured from the motion's start (the first recorded time). "Visible"
        // means opacity above 0.01 and "full" means at least 0.999, and each is recorded once per
        // motion.
        if (!running_->firstShown && presented_.opacity > 0.01) {
            running_->firstShown = time;
            PerfRecorder::shared().record("strip.open.first_visible_ms", (time - first) * 1000);
        }
        if (!running_->fullyShown && presented_.opacity >= 0.999) {
            running_->fullyShown = time;
            PerfRecorder::shared().record("strip.open.presented_full_ms", (time - first) * 1000);
        }
    }
}

void StripPanelController::recordFrameStats(const std::vector<double>& frames, bool opening) const {
    PerfRecorder& recorder = PerfRecorder::shared();
    if (!recorder.isEnabled()) {
        return;
    }
    const std::string kind = opening ? "open" : "close";
    double rate = 60;
    if (const auto display = currentScreen()) {
        // Without a screen the budget assumes 60 Hz. max(1, …) keeps the division finite; at 60 Hz
        // one frame is 16.67 ms, the budget used to count dropped frames.
        rate = std::max(1, display->maximumFramesPerSecond);
    }
    for (double interval : PerfStats::intervals(frames)) {
        recorder.record("strip.frame_interval_ms", interval);
        recorder.record("strip." + kind + ".frame_interval_ms", interval);
    }
    recorder.record("strip." + kind + ".dropped_frames",
                    PerfStats::droppedFrames(PerfStats::intervals(frames), 1000 / rate));
    recorder.record("display.refresh_ms", 1000 / rate);
    if (!frames.empty()) {
        recorder.record("strip." + kind + ".duration_ms", (frames.back() - frames.front()) * 1000);
    }
}

}  // namespace vz
