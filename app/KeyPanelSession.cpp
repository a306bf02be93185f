/*
 * Owns the panel window and its key monitor, and tracks whether the panel is shown. show and hide
 * install and remove the application-wide key filter in pairs; the shown flag keeps repeated calls
 * from installing it twice, and the destructor removes it if it is still installed.
 * rememberFrontApp at opening and giveBackKeyboard at closing bracket the remembered app.
 */
#include "app/KeyPanelSession.hpp"

#include <QApplication>
#include <QGuiApplication>

#include "app/KeyPanel.hpp"

namespace vz {

KeyPanelSession::KeyPanelSession(QWidget* content, double cornerRadius,
                                 const PanelServices& services, PanelKeyMonitor::Handler keys)
    : panel_(std::make_unique<KeyPanel>(cornerRadius)),
      loop_(services.loop),
      workspaceEvents_(services.workspaceEvents),
      workspace_(services.workspace),
      applications_(services.applications),
      keyMonitor_(panel_.get(), std::move(keys)),
      animator_(services.loop, services.clock) {
    panel_->setContent(content);
    applicationIsActive = [] {
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    };
    connect(panel_.get(), &KeyPanel::cancelled, this, &KeyPanelSession::cancelled);
    connect(panel_.get(), &KeyPanel::resignedKey, this,
            [this] { loop_.post(lifetime_.guard([this] { panelResignedKey(); })); });
}

KeyPanelSession::~KeyPanelSession() {
    lifetime_.end();
    if (shown_) {
        qApp->removeEventFilter(&keyMonitor_);
    }
}

std::optional<RunningApplication> KeyPanelSession::rememberFrontApp() {
    previousApp_.reset();
    if (!workspaceEvents_) {
        return std::nullopt;
    }
    auto front = workspaceEvents_->frontmostApplication();
    // The front app is returned even when it is this program, but it is not remembered, so closing
    // never reactivates this program.
    if (front && !isThisProgram(*front)) {
        previousApp_ = front;
    }
    return front;
}

bool KeyPanelSession::isThisProgram(const RunningApplication& app) const {
    const std::int32_t own = applications_ ? applications_->currentProcessIdentifier() : 0;
    return app.processIdentifier == own;
}

void KeyPanelSession::show() {
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    if (!shown_) {
        qApp->installEventFilter(&keyMonitor_);
        shown_ = true;
    }
}

void KeyPanelSession::hide() {
    if (shown_) {
        qApp->removeEventFilter(&keyMonitor_);
        shown_ = false;
    }
    panel_->hide();
}

void KeyPanelSession::giveBackKeyboard(bool reactivate) {
    // Without a running-applications service the app is assumed to be still running; with one, an
    // empty lookup means it quit and nothing is activated.
    if (reactivate && previousApp_ && workspace_ &&
        (!applications_ || applications_->application(previousApp_->processIdentifier))) {
        workspace_->activate(previousApp_->processIdentifier);
    }
    previousApp_.reset();
}

void KeyPanelSession::panelResignedKey() {
    // The loss counts only when neither the panel nor this application is active, so focus moving
    // to another window of this program does not dismiss it.
    if (shown_ && !panel_->isActiveWindow() && !applicationIsActive()) {
        Q_EMIT keyboardLost();
    }
}

}  // namespace vz
