/*
 * Lays out a row or column of child views. contentSize adds up each shown view's placed size along
 * the axis, plus the spacing between views, and takes the largest size across it. sizeHint adds
 * the padding to that. relayout walks the views in order, sets each one's geometry, then resizes
 * the stack to its hint. Every mutator ends in relayout, and a layout request reaching the stack
 * runs it too. Views that are hidden or now parented elsewhere are skipped both when measuring and
 * when placing.
 */
#include "ui/strip/StripStack.hpp"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace vz {

namespace {

// A view may reach beyond its place in the stack (a chip's larger hit shape on a touch
// display): it says how far on each side, and the stack places only its inner part.
double reach(const QWidget* view) {
    // A view without the property reads as 0, so it has no reach.
    return view->property(StripStack::reachProperty).toDouble();
}

QSizeF placed(const QWidget* view) {
    // Takes the ideal size, grown to the minimum size, less the reach on each side: a 44×44 chip
    // reaching 11 is placed as 22×22.
    const QSize size = view->sizeHint().expandedTo(view->minimumSize());
    const double r = reach(view);
    return QSizeF(size.width() - 2 * r, size.height() - 2 * r);
}

}  // namespace

StripStack::StripStack(Axis axis, double spacing, QWidget* parent)
    : StripWidget(parent), axis_(axis), spacing_(spacing) {}

void StripStack::add(QWidget* view) {
    view->setParent(this);
    // Views that take an environment get the stack's environment directly; other views get it
    // through passOn.
    if (auto* target = dynamic_cast<StripEnvironmentTarget*>(view)) {
        target->setEnvironment(environment());
    } else {
        passOn(view, environment());
    }
    views_.push_back(view);
    view->show();
    relayout();
}

void StripStack::setViews(const std::vector<QWidget*>& views) {
    // A view left out is hidden only while it is still this stack's child, so a view already moved
    // into another stack keeps its visibility there.
    for (QWidget* view : views_) {
        if (std::find(views.begin(), views.end(), view) == views.end() &&
            view->parentWidget() == this) {
            view->hide();
        }
    }
    views_.clear();
    for (QWidget* view : views) {
        // Only views not already here are reparented.
        if (view->parentWidget() != this) {
            view->setParent(this);
        }
        if (auto* target = dynamic_cast<StripEnvironmentTarget*>(view)) {
            target->setEnvironment(environment());
        }
        view->show();
        views_.push_back(view);
    }
    relayout();
}

void StripStack::remove(QWidget* view) {
    // The view keeps its parent and visibility; it simply takes no further part in measuring or
    // placing.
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
        if (view->isHidden() || view->parentWidget() != this) {
            continue;
        }
        const QSizeF size = placed(view);
        const double a = axis_ == Axis::horizontal ? size.width() : size.height();
        const double c = axis_ == Axis::horizontal ? size.height() : size.width();
        along += a;
        across = std::max(across, c);
        ++shown;
    }
    // Spacing goes only between shown views: views 30, 40 and 50 wide with spacing 6 measure 120 +
    // 12 = 132 along the axis, and no views measure 0.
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
    // at is the running leading edge along the axis, starting after the leading padding.
    double at = axis_ == Axis::horizontal ? padding_.left() : padding_.top();
    for (QWidget* view : views_) {
        if (view->isHidden() || view->parentWidget() != this) {
            continue;  // hidden, or taken into another stack since
        }
        const QSizeF size = placed(view);
        const QSize full = view->sizeHint().expandedTo(view->minimumSize());
        const double r = reach(view);
        double x = at;
        double y = at;
        if (axis_ == Axis::horizontal) {
            // Across the axis each view is centred in the content's thickness: a view 20 tall in a
            // row 30 tall sits 5 below the top padding.
            y = padding_.top() + (content.height() - size.height()) / 2;
            at += size.width() + spacing_;
        } else {
            x = padding_.left() + (content.width() - size.width()) / 2;
            at += size.height() + spacing_;
        }
        // The view gets its full size, shifted up and left by its reach so that its placed inner
        // part lands at (x, y), rounded to whole pixels.
        view->setGeometry(static_cast<int>(std::round(x - r)), static_cast<int>(std::round(y - r)),
                          full.width(), full.height());
    }
    const QSize size = sizeHint();
    // The stack resizes, and tells its parent of the new hint, only when its size actually
    // changes.
    if (size != this->size()) {
        resize(size);
        updateGeometry();
    }
}

bool StripStack::event(QEvent* event) {
    // A layout request lays the stack out again before the base class handles the event.
    if (event->type() == QEvent::LayoutRequest) {
        relayout();
    }
    return StripWidget::event(event);
}

}  // namespace vz
