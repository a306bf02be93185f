/*
 * Drives one animated value on the shared frame animator of the views. setTarget cancels any
 * motion running under the fade's own key, then either shows the target at once or runs a step
 * callback. That callback blends from the value shown at the start of the motion to the target.
 * Every shown value passes through show, which calls the view's change callback.
 */
#include "ui/strip/StripFade.hpp"

#include <QColor>
#include <QPointer>
#include <atomic>

#include "ui/design/FrameAnimator.hpp"

namespace vz {

namespace {

std::string nextKey() {
    // A shared counter gives each fade a distinct key, such as "fade-1" then "fade-2", so fades
    // never cancel each other on the shared animator. The counter is atomic.
    static std::atomic<unsigned long long> serial{0};
    return "fade-" + std::to_string(++serial);
}

double between(double from, double to, double t) {
    return from + (to - from) * t;
}

// The value a fraction of the way from one value to another: doubles and colours (channel by
// channel) blend, anything else is the target.
QVariant blend(const QVariant& from, const QVariant& to, double t) {
    if (to.typeId() == QMetaType::Double && from.canConvert<double>()) {
        // A double target blends from anything convertible to double. For example, 0.0 to 1.0 at t
        // 0.25 gives 0.25.
        return between(from.toDouble(), to.toDouble(), t);
    }
    if (to.typeId() == QMetaType::QColor && from.typeId() == QMetaType::QColor) {
        const QColor a = from.value<QColor>();
        const QColor b = to.value<QColor>();
        return QColor::fromRgbF(static_cast<float>(between(a.redF(), b.redF(), t)),
                                static_cast<float>(between(a.greenF(), b.greenF(), t)),
                                static_cast<float>(between(a.blueF(), b.blueF(), t)),
                                static_cast<float>(between(a.alphaF(), b.alphaF(), t)));
    }
    return to;
}

}  // namespace

StripFade::StripFade(QVariant initial, Changed changed, QObject* parent)
    : QObject(parent),
      value_(initial),
      target_(initial),
      changed_(std::move(changed)),
      key_(nextKey()) {}

bool StripFade::running() const {
    return FrameAnimator::forViews().isRunning(key_);
}

void StripFade::show(const QVariant& value) {
    value_ = value;
    if (changed_) {
        changed_();
    }
}

void StripFade::setTarget(const QVariant& target,
                          const std::optional<QtMotion::Animation>& animation) {
    // If the target is unchanged and the value is either already moving there or already showing
    // it, the motion is not restarted. This way, repeated refreshes do not reset its timing.
    if (target == target_ && (running() || value_ == target)) {
        return;
    }
    target_ = target;
    FrameAnimator& animator = FrameAnimator::forViews();
    animator.cancel(key_);
    // No animation, a duration of zero or less, or a value already at the target all make the
    // value jump straight to the target.
    if (!animation || animation->milliseconds <= 0 || value_ == target) {
        show(target);
        return;
    }
    // The QPointer makes a step that arrives after the fade is destroyed do nothing.
    QPointer<StripFade> self(this);
    animator.run(key_, animation->milliseconds / 1000.0,
                 [self, from = value_, to = target, easing = animation->easing](double t) {
                     if (self) {
                         // The final step shows the exact target instead of a blend. The start
                         // value is captured when the motion begins, so a later target starts from
                         // whatever is shown at that moment.
                         self->show(t >= 1 ? to : blend(from, to, easing.valueForProgress(t)));
                     }
                 });
}

void StripFade::finish() {
    if (running()) {
        FrameAnimator::forViews().finish(key_);
    }
}

}  // namespace vz
