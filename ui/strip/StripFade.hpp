#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QVariantAnimation>
#include <functional>
#include <optional>

#include "ui/design/QtMotion.hpp"

namespace vz {

// One animated value of a view (a fill, a scale, an opacity): it moves to each new target with
// the animation given, or jumps there when there is none, and calls `changed` on every step so
// that its view redraws. A new target starts from the value shown at that moment.
class StripFade final : public QObject {
  public:
    using Changed = std::function<void()>;

    StripFade(QVariant initial, Changed changed, QObject* parent);

    void setTarget(const QVariant& target, const std::optional<QtMotion::Animation>& animation);
    // Jumps to the target of the running animation.
    void finish();

    const QVariant& value() const { return value_; }
    const QVariant& target() const { return target_; }
    bool running() const { return animation_.state() == QAbstractAnimation::Running; }

  private:
    QVariant value_;
    QVariant target_;
    Changed changed_;
    QVariantAnimation animation_;
};

}  // namespace vz
