#include "app/KeyPanel.hpp"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace vz {

KeyPanel::KeyPanel(double cornerRadius)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      cornerRadius_(cornerRadius) {
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("Vuviduzo Search"));
}

void KeyPanel::setContent(QWidget* content) {
    content_ = content;
    content_->setParent(this);
    content_->move(0, 0);
    resize(content_->size());
}

bool KeyPanel::isCancel(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl stands for the home platform's Command key.
    return key == Qt::Key_Period && modifiers.testFlag(Qt::ControlModifier);
}

// Keys the content does not use come up to the panel.
void KeyPanel::keyPressEvent(QKeyEvent* event) {
    if (isCancel(event->key(), event->modifiers())) {
        Q_EMIT cancelled();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KeyPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        Q_EMIT resignedKey();
    }
}

void KeyPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (content_) {
        content_->resize(size());
    }
    applyMask();
}

void KeyPanel::setBackdrop(const QColor& color) {
    backdrop_ = color;
    update();
}

void KeyPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backdrop_);
}

// The rounded corners are cut out of the window itself, so that no compositor is needed.
void KeyPanel::applyMask() {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

}  // namespace vz
