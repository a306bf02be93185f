/*
 * Walks the widget tree in both directions: down, to push an environment to the targets below a
 * widget, and up, to find the environment of the nearest target above one.
 */
#include "ui/strip/StripEnvironmentTarget.hpp"

namespace vz {

void StripEnvironmentTarget::passOn(QWidget* widget, const StripEnvironment& environment) {
    const auto children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // The descent stops at a target and leaves that target to pass the environment on to its
        // own children.
        if (auto* target = dynamic_cast<StripEnvironmentTarget*>(child)) {
            target->setEnvironment(environment);
        } else {
            passOn(child, environment);
        }
    }
}

const StripEnvironment* StripEnvironmentTarget::above(const QWidget* widget) {
    // Starts at the parent, so a target never finds its own environment.
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* target = dynamic_cast<StripEnvironmentTarget*>(up)) {
            return &target->currentEnvironment();
        }
    }
    return nullptr;
}

}  // namespace vz
