#include "ui/design/FrameAnimator.hpp"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "ui/base/QtMainLoop.hpp"
#include "ui/design/QtMotion.hpp"

namespace vz {

namespace {

// Seconds by which a frame may fall short of a motion's end and still end it.
constexpr double timeTolerance = 1e-9;

// The views' animator and the loop it runs on, owned by the application object.
class ViewsAnimator final : public QObject {
  public:
    explicit ViewsAnimator(QObject* parent)
        : QObject(parent), animator(loop, SystemClock::shared()) {}

    QtMainLoop loop;
    FrameAnimator animator;
};

}  // namespace

FrameAnimator& FrameAnimator::forViews() {
    static QPointer<ViewsAnimator> views;
    if (!views) {
        views = new ViewsAnimator(QCoreApplication::instance());
    }
    return views->animator;
}

FrameAnimator::FrameAnimator(MainLoop& loop, const Clock& clock)
    : clock_(clock), ticker_(loop, [this](double now) { tick(now); }) {}

FrameAnimator::~FrameAnimator() {
    lifetime_.end();  // the views that hold it weakly see it gone from here on
}

void FrameAnimator::run(const std::string& key, double duration, Frame frame, Done done) {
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
    motions_[key] =
        Motion{clock_.monotonic(), duration, std::move(frame), std::move(done), nextSerial_++};
    ticker_.start();
}

void FrameAnimator::run(const std::string& key, const DesignTokens::Curve& curve, Frame frame,
                        Done done) {
    const double duration = curve.animates() ? curve.duration() : 0;
    Frame eased;
    if (frame) {
        eased = [easing = QtMotion::easing(curve), frame = std::move(frame)](double fraction) {
            frame(fraction >= 1 ? 1.0 : easing.valueForProgress(fraction));
        };
    }
    run(key, duration, std::move(eased), std::move(done));
}

void FrameAnimator::cancel(const std::string& key) {
    motions_.erase(key);
    if (motions_.empty()) {
        ticker_.pause();
    }
}

void FrameAnimator::finish(const std::string& key) {
    auto found = motions_.find(key);
    if (found == motions_.end()) {
        return;
    }
    Motion finished = std::move(found->second);
    motions_.erase(found);
    if (motions_.empty()) {
        ticker_.pause();
    }
    if (finished.frame) {
        finished.frame(1);
    }
    if (finished.done) {
        finished.done();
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
        const double elapsed = now - motion.started;
        const double fraction = std::clamp(elapsed / motion.duration, 0.0, 1.0);
        // Frame times add up from decimal intervals: a frame a hair short of the end is the end.
        if (elapsed < motion.duration - timeTolerance) {
            // A copy: the frame may replace or cancel its own motion.
            if (Frame frame = motion.frame) {
                frame(fraction);
            }
            if (!alive.lock()) {
                return;
            }
            continue;
        }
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
