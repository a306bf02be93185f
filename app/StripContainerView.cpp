/*
 * A Qt widget that owns the strip, overlay and toast views as children and lays them out. The
 * strip frame sits centred at the top with the requested size, the overlay covers the same frame,
 * and the toast sits `footerGap` below it. The toast fades in through an opacity effect driven by
 * the frame animator under one key, and disappears at once. Each layout or opacity change repaints
 * and emits shapesChanged. paintEvent fills the listed shapes as rounded rects in the backdrop
 * colour.
 */
#include "app/StripContainerView.hpp"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/design/ZezizIdu.hpp"
#include "core/panel/StripMetrics.hpp"
#include "ui/design/FrameAnimator.hpp"

namespace vz {

namespace {

// The one animator key for the toast fade; a new fade replaces a running one, and the destructor
// cancels it.
constexpr const char* footerFadeKey = "footer.fade";
// The standard ease-out timing.
constexpr DesignTokens::ZezizIdu::Bezier easeOut{0, 0, 0.58, 1};

}  // namespace

StripContainerView::StripContainerView(QWidget* strip, QWidget* overlay, QWidget* toast,
                                       FrameAnimator& animator, QWidget* parent)
    : QWidget(parent), strip_(strip), overlay_(overlay), toast_(toast), animator_(&animator) {
    // The initial geometry holds until the first `setSizes` or resize. The toast starts at opacity
    // 0, hidden.
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(0, 0, 300, 44);
    for (QWidget* view : {strip, overlay, toast}) {
        if (view != nullptr) {
            view->setParent(this);
            view->show();
        }
    }
    if (toast_) {
        fade_ = new QGraphicsOpacityEffect(toast_);
        toast_->setGraphicsEffect(fade_);
        applyToastOpacity(0);
    }
    layoutParts();
}

StripContainerView::~StripContainerView() {
    if (animator_) {
        animator_->cancel(footerFadeKey);
    }
}

QRectF StripContainerView::stripFrame() const {
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    if (!stripSize_) {
        return bounds;
    }
    // The width is clamped to the container and centred. For example, a 280-wide strip in 320 gets
    // x = round(20) = 20.
    const double w = std::min(bounds.width(), stripSize_->width());
    const double h = stripSize_->height();
    // At the top (a larger panel, one that still waits to shrink, leaves the space below empty).
    return QRectF(std::round((bounds.width() - w) * 0.5), 0, w, h);
}

QRectF StripContainerView::toastFrame() const {
    if (!toastSize_) {
        const QSizeF current = toast_ ? QSizeF(toast_->size()) : QSizeF();
        // Without a toast size the toast keeps its current size and is placed 10 points below the
        // container's bottom.
        return QRectF(QPointF(0, height() + 10), current);
    }
    const double w = std::min<double>(width(), toastSize_->width());
    return QRectF(std::round((width() - w) * 0.5), stripFrame().bottom() + footerGap, w,
                  toastSize_->height());
}

void StripContainerView::setFrameIfChanged(QWidget* view, const QRect& frame) {
    if (view != nullptr && view->geometry() != frame) {
        view->setGeometry(frame);
    }
}

void StripContainerView::layoutParts() {
    // Without a footer a strip as tall as the container fills it again.
    if (!toastSize_ && stripSize_ && std::abs(stripSize_->height() - height()) <= 0.5) {
        stripSize_.reset();
    }
    const QRect strip = stripFrame().toRect();
    // The strip view gets its own, possibly smaller, frame; the overlay always covers the whole
    // strip frame.
    setFrameIfChanged(strip_, viewFrame(strip));
    setFrameIfChanged(overlay_, strip);
    setFrameIfChanged(toast_, toastFrame().toRect());
    reshape();
}

void StripContainerView::setSizes(std::optional<QSizeF> toast, QSizeF strip) {
    // With no toast and no sizes ever given, only the layout is refreshed.
    if (!toast && !toastSize_ && !stripSize_) {
        layoutParts();
        return;
    }
    const QSizeF current = stripSize_ ? *stripSize_ : QSizeF(strip_ ? strip_->size() : QSize());
    // Changes of less than a point in both directions leave the strip alone.
    if (std::abs(strip.width() - current.width()) >= 1) {
        stripSize_ = strip;
    } else if (std::abs(strip.height() - current.height()) < 1) {
        stripSize_ = current;
    } else {
        stripSize_ = strip;
    }
    toastSize_ = toast;
    layoutParts();
}

void StripContainerView::applyToastOpacity(double opacity) {
    toastOpacity_ = opacity;
    if (fade_ != nullptr) {
        fade_->setOpacity(opacity);
        // Drawn directly once fully shown; hidden outright when gone.
        fade_->setEnabled(opacity < 1);
    }
    if (toast_) {
        toast_->setVisible(opacity > 0);
    }
    reshape();
}

void StripContainerView::setToastVisible(bool visible, bool reduceMotion) {
    if (!toast_) {
        return;
    }
    // Hiding, reduced motion or no animator apply the end opacity at once and cancel any running
    // fade.
    if (!visible || reduceMotion || !animator_) {
        if (animator_) {
            animator_->cancel(footerFadeKey);
        }
        applyToastOpacity(visible ? 1 : 0);
        return;
    }
    const double from = toastOpacity_;
    QPointer<StripContainerView> self(this);
    // The fade resumes from the current opacity. From 0.4, an eased value of 0.5 gives 0.7. The
    // QPointer skips frames after the widget is gone.
    animator_->run(footerFadeKey, fadeDuration, [self, from](double t) {
        if (self) {
            self->applyToastOpacity(from + (1 - from) * easeOut.value(t));
        }
    });
}

QRect StripContainerView::viewFrame(const QRect& strip) const {
    // A strip view of a fixed size smaller than its frame (a frame is at least 200 × 32) is
    // centred across the frame, at its top.
    if (!strip_) {
        return strip;
    }
    const QSize own = strip_->sizeHint();
    // An invalid size hint, or a hint that covers the frame both ways, uses the frame itself. A
    // 200 × 32 hint in a 300 × 44 frame gives x + 50, 200 × 32.
    if (!own.isValid() || (own.width() >= strip.width() && own.height() >= strip.height())) {
        return strip;
    }
    const int w = std::min(own.width(), strip.width());
    const int h = std::min(own.height(), strip.height());
    return QRect(strip.x() + (strip.width() - w) / 2, strip.y(), w, h);
}

std::vector<QRectF> StripContainerView::shapes() const {
    std::vector<QRectF> out{QRectF(viewFrame(stripFrame().toRect()))};
    // The toast's frame counts only while it has a size and any opacity.
    if (toastSize_ && toastOpacity_ > 0) {
        out.push_back(toastFrame());
    }
    return out;
}

void StripContainerView::setBackdrop(std::optional<QColor> color) {
    // Repaints only when the colour changes; no colour means nothing is painted.
    if (backdrop_ == color) {
        return;
    }
    backdrop_ = color;
    update();
}

void StripContainerView::reshape() {
    update();
    Q_EMIT shapesChanged();
}

void StripContainerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void StripContainerView::paintEvent(QPaintEvent*) {
    if (!backdrop_) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double radius = StripMetrics::chromeCornerRadius;
    for (const QRectF& shape : shapes()) {
        QPainterPath path;
        path.addRoundedRect(shape, radius, radius);
        p.fillPath(path, *backdrop_);
    }
}

}  // namespace vz
