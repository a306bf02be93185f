#include "app/StripPanelAnimation.hpp"

#include <algorithm>
#include <string>

#include "app/StripPanel.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfStats.hpp"

namespace vz {

namespace {

constexpr const char* motionKey = "strip";
constexpr const char* signpostName = "strip.animation";

}  // namespace

StripPanelAnimation::StripPanelAnimation(MainLoop& loop, const Clock& clock, StripPanel& panel)
    : loop_(loop), clock_(clock), panel_(panel), animator_(loop, clock) {}

StripPanelAnimation::~StripPanelAnimation() {
    lifetime_.end();
    animator_.onFrame = nullptr;
}

void StripPanelAnimation::present(double opacity, double offset) {
    presented_ = {static_cast<float>(opacity), offset};
    panel_.present(opacity, offset);
}

void StripPanelAnimation::run(StripLayerAnimation animation, std::optional<int> framesPerSecond,
                              std::function<void()> done) {
    // A motion that interrupts another starts from what is on screen.
    if (running_) {
        animation.opacity.from = presented_.opacity;
        const double slide = animation.offset.to - animation.offset.from;
        animation.offset.from = presented_.offset;
        if (!animation.leavesVisible()) {
            animation.offset.to = presented_.offset + slide;
        }
        PerfSignpost::end(signpostName, running_->signpost);
        running_.reset();
    }
    const std::uint64_t generation = ++generation_;
    Running record;
    record.animation = animation;
    record.generation = generation;
    record.started = clock_.monotonic();
    record.framesPerSecond = framesPerSecond ? std::max(1, *framesPerSecond) : 60;
    record.done = std::move(done);
    record.frames = {perfNow()};
    record.signpost = PerfSignpost::begin(signpostName);
    running_ = std::move(record);
    present(animation.opacity.from, animation.offset.from);
    if (framesPerSecond) {
        animator_.ticker().setFramesPerSecond(*framesPerSecond);
    }
    animator_.run(motionKey, animation.duration, lifetime_.guard([this, generation](double t) {
        if (running_ && running_->generation == generation) {
            const auto state = running_->animation.state(t);
            present(state.opacity, state.offset);
        }
    }),
                  lifetime_.guard([this, generation] { finish(generation); }));
    // Should the frames stop coming, the motion still ends.
    if (running_ && running_->generation == generation) {
        safety_ = loop_.schedule(animation.duration + safetyMargin,
                                 lifetime_.guard([this, generation] { finish(generation); }));
    }
    if (PerfRecorder::shared().isEnabled()) {
        animator_.onFrame = lifetime_.guard([this](double time) { frameTick(time); });
    }
}

void StripPanelAnimation::finish(std::uint64_t generation) {
    if (!running_ || running_->generation != generation) {
        return;
    }
    Running finished = std::move(*running_);
    running_.reset();
    safety_.cancel();
    animator_.cancel(motionKey);
    PerfSignpost::end(signpostName, finished.signpost);
    finished.frames.push_back(perfNow());
    recordFrameStats(finished);
    const auto end = finished.animation.endState();
    present(end.opacity, end.offset);
    if (finished.done) {
        finished.done();
    }
}

void StripPanelAnimation::frameTick(double time) {
    if (!running_) {
        return;
    }
    running_->frames.push_back(time);
    if (running_->animation.opacity.to > 0) {
        const double first = running_->frames.front();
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

void StripPanelAnimation::recordFrameStats(const Running& finished) const {
    PerfRecorder& recorder = PerfRecorder::shared();
    if (!recorder.isEnabled()) {
        return;
    }
    const std::vector<double>& frames = finished.frames;
    const std::string kind = finished.animation.opacity.to > 0 ? "open" : "close";
    const double rate = finished.framesPerSecond;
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
