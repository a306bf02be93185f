#pragma once

#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>

#include "ui/design/QtMotion.hpp"

namespace vz {

// One animated value of a view (a fill, a scale, an opacity): it moves to each new target with
// the animation given, or jumps there when there is none, and calls `changed` on every step so
// that its view redraws. A new target starts from the value shown at that moment. It moves on
// the views' frame animator; doubles and colours are eased, anything else jumps.
class StripFade final : public QObject {
  public:
    using Changed = std::function<void()>;

    StripFade(QVariant initial, Changed changed, QObject* parent);

    void setTarget(const QVariant& target, const std::optional<QtMotion::Animation>& animation);
    // Jumps to the target of the running animation.
    void finish();

    const QVariant& value() const { return value_; }
    const QVariant& target() const { return target_; }
    bool running() const;

  private:
    void show(const QVariant& value);

    QVariant value_;
    QVariant target_;
    Changed changed_;
    // The fade's motion on the animator.
    std::string key_;
};

}  // namespace vz
