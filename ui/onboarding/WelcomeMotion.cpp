/*
 * Gives each owner object at most one running motion. The motion is a QVariantAnimation child of
 * the owner, found again by its object name. `run` drops the owner's current motion without its
 * completion, then either starts a new one on the curve's easing and duration or, when the curve
 * does not animate, calls the last frame and completion at once. `finish` runs the current
 * motion's last frame and completion right away. In every case a motion's name is cleared before
 * it is dropped or ended, so only a live motion is ever found.
 */
#include "ui/onboarding/WelcomeMotion.hpp"

#include <QPointer>
#include <QVariantAnimation>

#include "ui/design/QtMotion.hpp"

namespace vz {

namespace {

constexpr const char* motionName = "welcomeMotion";

// The owner's running motion and what runs at its end.
class Motion final : public QVariantAnimation {
  public:
    Motion(QObject* owner, std::function<void(double)> frame, std::function<void()> done)
        : QVariantAnimation(owner), frame_(std::move(frame)), done_(std::move(done)) {
        setObjectName(QString::fromLatin1(motionName));
        setStartValue(0.0);
        setEndValue(1.0);
        connect(this, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { frame_(value.toDouble()); });
        // A natural finish goes through end, just like finish does.
        connect(this, &QAbstractAnimation::finished, this, [this] { end(); });
    }
    // Stops without its completion.
    void drop() {
        // The completion is cleared and the connections cut, so stopping sends no further frames
        // and never calls done.
        done_ = nullptr;
        disconnect(this, nullptr, this, nullptr);
        stop();
        deleteLater();
    }
    void end() {
        // The last frame always runs at 1, even if the animation already reached it. The
        // completion is moved out before deletion is scheduled and runs last, so it may start
        // another motion on the same owner.
        frame_(1.0);
        auto done = std::move(done_);
        done_ = nullptr;
        disconnect(this, nullptr, this, nullptr);
        deleteLater();
        if (done) {
            done();
        }
    }

  private:
    std::function<void(double)> frame_;
    std::function<void()> done_;
};

Motion* running(QObject* owner) {
    return owner->findChild<Motion*>(QString::fromLatin1(motionName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void WelcomeMotion::run(QObject* owner, const DesignTokens::Curve& curve,
                        std::function<void(double)> frame, std::function<void()> done) {
    if (Motion* old = running(owner)) {
        // Cleared so running no longer finds this motion while its deferred deletion is pending.
        old->setObjectName(QString());
        old->drop();
    }
    const auto animation = QtMotion::animation(curve);
    // With no animation for the curve, the frame jumps straight to 1 and the completion runs
    // before run returns.
    if (!animation) {
        frame(1.0);
        if (done) {
            done();
        }
        return;
    }
    auto* motion = new Motion(owner, std::move(frame), std::move(done));
    motion->setEasingCurve(animation->easing);
    motion->setDuration(animation->milliseconds);
    motion->start();
}

void WelcomeMotion::finish(QObject* owner) {
    if (Motion* motion = running(owner)) {
        motion->setObjectName(QString());
        motion->end();
    }
}

}  // namespace vz
