#include "app/StripPanel.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace vz {

StripPanel::StripPanel(bool translucent)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint |
                           Qt::WindowTransparentForInput),
      translucent_(translucent) {
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Qt shows tooltips only over the active window unless a window asks for them always, and
    // this one never becomes active: without this, no key, chip or button of the strip would
    // show its tooltip.
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Vuviduzo Strip"));
    setObjectName(QStringLiteral("VuviduzoStrip"));
    frame_ = QRect(0, 0, 300, 44);
    setGeometry(frame_);
    create();
}

StripPanel::~StripPanel() = default;

void StripPanel::setCompositing(bool compositing) {
    compositing = compositing && translucent_;
    if (compositing == compositing_) {
        return;
    }
    compositing_ = compositing;
    applyMask();
    present(opacity_, offset_);
}

void StripPanel::setFrame(const QRect& frame) {
    if (frame == frame_) {
        return;
    }
    frame_ = frame;
    applyGeometry();
}

void StripPanel::applyGeometry() {
    // Upwards is a smaller y here.
    const QRect target = frame_.translated(0, -static_cast<int>(std::lround(offset_)));
    if (geometry() == target) {
        return;
    }
    const bool resized = size() != target.size();
    setGeometry(target);
    if (resized && takesMouse_) {
        refreshInputArea();
    }
}

void StripPanel::present(double opacity, double offset) {
    opacity_ = std::clamp(opacity, 0.0, 1.0);
    offset_ = offset;
    applyGeometry();
    if (compositing_) {
        // Qt's offscreen platform (tests, pictures) has no window opacity to set.
        static const bool hasOpacity = QGuiApplication::platformName() != "offscreen";
        if (hasOpacity && windowOpacity() != opacity_) {
            setWindowOpacity(opacity_);
        }
        if (!isVisible()) {
            show();
            if (takesMouse_) {
                refreshInputArea();
            }
        }
        return;
    }
    // Without a compositor a window is there or not.
    const bool visible = opacity_ > 0.001;
    if (visible != isVisible()) {
        setVisible(visible);
        // A hidden window takes its new size only when it is shown.
        if (visible && takesMouse_) {
            refreshInputArea();
        }
    }
}

void StripPanel::setTakesMouse(bool takes) {
    if (takes == takesMouse_) {
        return;
    }
    takesMouse_ = takes;
    // On the window itself, so that the native window is kept (changing the widget's flags
    // would make it again).
    if (QWindow* window = windowHandle()) {
        window->setFlag(Qt::WindowTransparentForInput, !takes);
    }
}

void StripPanel::refreshInputArea() {
    // The area that takes clicks is fixed at the window's size when clicks were let in; a window
    // that changed size lets them in again over its new size.
    if (QWindow* window = windowHandle()) {
        window->setFlag(Qt::WindowTransparentForInput, true);
        window->setFlag(Qt::WindowTransparentForInput, false);
    }
}

void StripPanel::setShapes(const std::vector<QRectF>& shapes, double radius) {
    if (shapes == shapes_ && radius == radius_) {
        return;
    }
    shapes_ = shapes;
    radius_ = radius;
    applyMask();
}

void StripPanel::applyMask() {
    if (compositing_ || shapes_.empty()) {
        clearMask();
        return;
    }
    QRegion region;
    for (const QRectF& shape : shapes_) {
        QPainterPath outline;
        outline.addRoundedRect(shape, radius_, radius_);
        region += QRegion(outline.toFillPolygon().toPolygon());
    }
    setMask(region);
}

void StripPanel::setContent(QWidget* content) {
    content_ = content;
    content_->setParent(this);
    content_->setGeometry(rect());
    // A window that stays mapped (under a compositor) is visible already, and a child given to a
    // visible widget stays hidden until it is shown.
    content_->show();
}

void StripPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (content_ != nullptr && content_->size() != size()) {
        content_->setGeometry(rect());
    }
}

bool StripPanel::event(QEvent* event) {
    // The strip is never the active window.
    if (event->type() == QEvent::WindowActivate) {
        return true;
    }
    return QWidget::event(event);
}

}  // namespace vz
