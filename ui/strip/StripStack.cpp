#include "ui/strip/StripStack.hpp"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace vz {

StripStack::StripStack(Axis axis, double spacing, QWidget* parent)
    : StripWidget(parent), axis_(axis), spacing_(spacing) {}

void StripStack::add(QWidget* view) {
    view->setParent(this);
    StripWidget::inherit(view);
    if (auto* strip = qobject_cast<StripWidget*>(view)) {
        strip->setEnvironment(environment());
    }
    views_.push_back(view);
    view->show();
    relayout();
}

void StripStack::remove(QWidget* view) {
    std::erase(views_, view);
    relayout();
}

void StripStack::clear() {
    for (QWidget* view : views_) {
        view->hide();
        view->deleteLater();
        view->setParent(nullptr);
    }
    views_.clear();
    relayout();
}

void StripStack::setPadding(const QMarginsF& padding) {
    padding_ = padding;
    relayout();
}

QSizeF StripStack::contentSize() const {
    double along = 0;
    double across = 0;
    int shown = 0;
    for (const QWidget* view : views_) {
        if (view->isHidden()) {
            continue;
        }
        const QSize size = view->sizeHint().expandedTo(view->minimumSize());
        const double a = axis_ == Axis::horizontal ? size.width() : size.height();
        const double c = axis_ == Axis::horizontal ? size.height() : size.width();
        along += a;
        across = std::max(across, c);
        ++shown;
    }
    along += spacing_ * std::max(0, shown - 1);
    return axis_ == Axis::horizontal ? QSizeF(along, across) : QSizeF(across, along);
}

QSize StripStack::sizeHint() const {
    const QSizeF content = contentSize();
    return QSize(
        static_cast<int>(std::ceil(content.width() + padding_.left() + padding_.right())),
        static_cast<int>(std::ceil(content.height() + padding_.top() + padding_.bottom())));
}

void StripStack::relayout() {
    const QSizeF content = contentSize();
    double at = axis_ == Axis::horizontal ? padding_.left() : padding_.top();
    for (QWidget* view : views_) {
        if (view->isHidden()) {
            continue;
        }
        const QSize size = view->sizeHint().expandedTo(view->minimumSize());
        if (axis_ == Axis::horizontal) {
            const double y = padding_.top() + (content.height() - size.height()) / 2;
            view->setGeometry(static_cast<int>(std::round(at)), static_cast<int>(std::round(y)),
                              size.width(), size.height());
            at += size.width() + spacing_;
        } else {
            const double x = padding_.left() + (content.width() - size.width()) / 2;
            view->setGeometry(static_cast<int>(std::round(x)), static_cast<int>(std::round(at)),
                              size.width(), size.height());
            at += size.height() + spacing_;
        }
    }
    const QSize size = sizeHint();
    if (size != this->size()) {
        resize(size);
        updateGeometry();
    }
}

bool StripStack::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        relayout();
    }
    return StripWidget::event(event);
}

}  // namespace vz
