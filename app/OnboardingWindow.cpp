/*
 * A tool window that holds the welcome content, reports activation changes and accepted closes
 * through its callbacks, and on request hands keys to onKey. Key monitoring is an application-wide
 * event filter installed only between setKeyMonitor(true) and setKeyMonitor(false).
 */
#include "app/OnboardingWindow.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vz {

OnboardingWindow::OnboardingWindow(QWidget* content)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setWindowTitle(QString::fromLatin1(title));
    setObjectName(QStringLiteral("welcomeWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // The size is fixed from the content's size hint at construction; later changes in the content
    // do not resize the window.
    setFixedSize(content->sizeHint());
}

OnboardingWindow::~OnboardingWindow() {
    setKeyMonitor(false);
}

void OnboardingWindow::setKeyMonitor(bool installed) {
    // Repeated calls with the same value do nothing, and without an application object there is
    // nothing to install into.
    if (installed == keyMonitor_ || QCoreApplication::instance() == nullptr) {
        return;
    }
    keyMonitor_ = installed;
    if (installed) {
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

// As an application filter it sees a key before the child widget it is meant for, which is how
// keys in this window reach onKey first.
bool OnboardingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && onKey) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys of other windows pass.
        if (widget != nullptr && widget->window() == this &&
            onKey(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OnboardingWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) {
        return;
    }
    // ActivationChange arrives both on gaining and on losing activation; isActiveWindow tells
    // which callback applies.
    const auto& callback = isActiveWindow() ? onBecameKey : onResignedKey;
    if (callback) {
        callback();
    }
}

void OnboardingWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A close refused by the base handler reports nothing.
    if (event->isAccepted() && onWillClose) {
        onWillClose();
    }
}

}  // namespace vz
