/*
 * Runs keyed, timed motions off one ticker. Each tick gives every running motion the fraction of
 * its duration that has elapsed; a motion that reaches 1 is removed and gets frame(1), then done.
 * Running a key again replaces the old motion and restarts its timing. The ticker runs only while
 * motions remain.
 */
#include "app/FrameAnimator.hpp"

#include <algorithm>
#include <vector>

namespace vz {

FrameAnimator::FrameAnimator(MainLoop& loop, const Clock& clock)
    : clock_(clock), ticker_(loop, [this](double now) { tick(now); }) {}

FrameAnimator::~FrameAnimator() = default;

void FrameAnimator::run(const std::string& key, double duration, Frame frame, Done done) {
    // The negated test also catches NaN. A zero, negative or NaN duration finishes at once: any
    // earlier motion under the key is dropped, and frame(1) and done run synchronously.
    if (!(duration > 0)) {
        motions_.erase(key);
        if (motions_.empty()) {
            ticker_.pause();
        }
        if (frame) {
            frame(1);
        }
        if (done) {
            done();
        }
        return;
    }
    // The serial tells a replacement apart from the motion that the tick listed under the same
    // key.
    motions_[key] =
        Motion{clock_.monotonic(), duration, std::move(frame), std::move(done), nextSerial_++};
    ticker_.start();
}

void FrameAnimator::cancel(const std::string& key) {
    motions_.erase(key);
    if (motions_.empty()) {
        ticker_.pause();
    }
}

void FrameAnimator::tick(double perfTime) {
    const double now = clock_.monotonic();
    // A frame or a completion may start, replace or cancel motions: each motion is looked up
    // again by its key and serial before it is touched.
    std::vector<std::pair<std::string, std::uint64_t>> due;
    due.reserve(motions_.size());
    for (const auto& [key, motion] : motions_) {
        due.emplace_back(key, motion.serial);
    }
    auto alive = lifetime_.token();
    for (const auto& [key, serial] : due) {
        auto found = motions_.find(key);
        if (found == motions_.end() || found->second.serial != serial) {
            continue;
        }
        Motion& motion = found->second;
        // Example: started at 10.0 with a duration of 0.5, a tick at 10.2 gives 0.4, while a tick
        // at 10.6 clamps to 1 and finishes the motion.
        const double fraction = std::clamp((now - motion.started) / motion.duration, 0.0, 1.0);
        if (fraction < 1) {
            // A copy: the frame may replace or cancel its own motion.
            if (Frame frame = motion.frame) {
                frame(fraction);
            }
            // A callback may destroy the animator; the token then no longer locks, and the tick
            // stops before it touches any member.
            if (!alive.lock()) {
                return;
            }
            continue;
        }
        // Moved out and erased before its callbacks, so a done that runs the same key again starts
        // a fresh motion that is not erased here.
        Motion finished = std::move(motion);
        motions_.erase(found);
        if (finished.frame) {
            finished.frame(1);
        }
        if (finished.done) {
            finished.done();
        }
        if (!alive.lock()) {
            return;
        }
    }
    if (motions_.empty()) {
        ticker_.pause();
    }
    if (onFrame) {
        onFrame(perfTime);
    }
}

}  // namespace vz
