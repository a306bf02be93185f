#include "ui/strip/StripWidget.hpp"

namespace vz {

StripWidget::StripWidget(QWidget* parent) : QWidget(parent), palette_(environment_.palette()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    inherit(this);
}

void StripWidget::setEnvironment(const StripEnvironment& environment) {
    environment_ = environment;
    palette_ = environment_.palette();
    const auto children = findChildren<StripWidget*>(Qt::FindDirectChildrenOnly);
    for (StripWidget* child : children) {
        child->setEnvironment(environment);
    }
    // Strip views below plain widgets (a container of another view family) get it too.
    const auto plain = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : plain) {
        if (qobject_cast<StripWidget*>(child) == nullptr) {
            const auto below = child->findChildren<StripWidget*>(Qt::FindDirectChildrenOnly);
            for (StripWidget* view : below) {
                view->setEnvironment(environment);
            }
        }
    }
    environmentChanged();
    updateGeometry();
    update();
}

void StripWidget::inherit(QWidget* child) {
    for (QWidget* above = child->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (auto* view = qobject_cast<StripWidget*>(above)) {
            if (auto* self = qobject_cast<StripWidget*>(child); self && self != view) {
                self->environment_ = view->environment_;
                self->palette_ = view->palette_;
            }
            return;
        }
    }
}

}  // namespace vz
