#include "ui/strip/StripFade.hpp"

namespace vz {

StripFade::StripFade(QVariant initial, Changed changed, QObject* parent)
    : QObject(parent), value_(initial), target_(initial), changed_(std::move(changed)) {
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        value_ = v;
        if (changed_) {
            changed_();
        }
    });
}

void StripFade::setTarget(const QVariant& target,
                          const std::optional<QtMotion::Animation>& animation) {
    if (target == target_ && (running() || value_ == target)) {
        return;
    }
    target_ = target;
    animation_.stop();
    if (!animation || animation->milliseconds <= 0 || value_ == target) {
        value_ = target;
        if (changed_) {
            changed_();
        }
        return;
    }
    animation_.setStartValue(value_);
    animation_.setEndValue(target);
    animation_.setDuration(animation->milliseconds);
    animation_.setEasingCurve(animation->easing);
    animation_.start();
}

void StripFade::finish() {
    if (running()) {
        animation_.stop();
        value_ = target_;
        if (changed_) {
            changed_();
        }
    }
}

}  // namespace vz
