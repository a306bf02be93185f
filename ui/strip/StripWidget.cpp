/*
 * Starts each strip widget in the environment of the widget it is made in; setting a new
 * environment renews the palette before passing the environment down and before environmentChanged
 * runs.
 */
#include "ui/strip/StripWidget.hpp"

namespace vz {

namespace {

StripEnvironment initial(const QWidget* parent) {
    if (parent != nullptr) {
        // A parent that is a target gives its own environment first; otherwise the nearest found
        // above it, else the default.
        if (auto* target = dynamic_cast<const StripEnvironmentTarget*>(parent)) {
            return target->currentEnvironment();
        }
        if (const StripEnvironment* above = StripEnvironmentTarget::above(parent)) {
            return *above;
        }
    }
    return StripEnvironment{};
}

}  // namespace

StripWidget::StripWidget(QWidget* parent)
    : QWidget(parent), environment_(initial(parent)), palette_(environment_.palette()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void StripWidget::setEnvironment(const StripEnvironment& environment) {
    environment_ = environment;
    palette_ = environment_.palette();
    passOn(this, environment);
    environmentChanged();
    updateGeometry();
    update();
}

}  // namespace vz
