/*
 * Builds the all-commands panel window around a MenuPickView, places it once when made, and hides
 * it while the program is inactive. The nested Window forwards its close to windowWillClose, which
 * tells the controller only while the controller's alive token holds and `closing` is unset.
 * Placement converts Qt rectangles into y-up coordinates for MenuPickPlacement and converts its
 * answer back. The destructor disconnects the activation handler and detaches the window before
 * hiding it and scheduling its deletion.
 */
#include "app/MenuPickPanel.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <utility>

#include "core/design/WindowText.hpp"
#include "core/editor/MenuPickPlacement.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/editor/MenuPickView.hpp"

namespace vz {

namespace {

// The placement rule works in the home platform's coordinates (y up); Qt's grow downward. Only
// the rectangles' relative positions matter to it, so mirroring at y = 0 is enough.
Rect home(const QRect& r) {
    // A Qt rect at x 100, y 50, size 200 by 300 has its bottom edge at 350, which becomes the y-up
    // origin (100, -350, 200, 300).
    return {static_cast<double>(r.x()), -static_cast<double>(r.y() + r.height()),
            static_cast<double>(r.width()), static_cast<double>(r.height())};
}

// The inverse of home: a y-up origin y of -350 with height 300 gives Qt y 350 - 300 = 50;
// coordinates are rounded to the nearest pixel.
QPoint qt(Point origin, QSize size) {
    return {static_cast<int>(std::lround(origin.x)),
            static_cast<int>(std::lround(-origin.y - size.height()))};
}

}  // namespace

// The panel's window: the close button reaches the panel before the window goes.
class MenuPickPanel::Window final : public QWidget {
  public:
    explicit Window(MenuPickPanel* owner)
        : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::WindowStaysOnTopHint),
          owner_(owner) {}

    // After this, a close of the window no longer reaches the panel; the destructor calls it
    // before hiding the window.
    void release() { owner_ = nullptr; }

  protected:
    // owner_ is cleared before the call, so a second close, or one after release, never reaches
    // the panel again.
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (MenuPickPanel* owner = std::exchange(owner_, nullptr)) {
            // The controller may let the panel go here; nothing of it is touched afterwards.
            owner->windowWillClose();
        }
    }

  private:
    MenuPickPanel* owner_;
};

MenuPickPanel::MenuPickPanel(StripEditorController& controller, const std::string& appName,
                             Services services)
    : controller_(&controller),
      controllerAlive_(controller.aliveToken()),
      panel_(new Window(this)),
      view_(nullptr) {
    // The window survives a close; only the panel's destructor gets rid of it, through
    // deleteLater.
    panel_->setAttribute(Qt::WA_DeleteOnClose, false);
    panel_->setWindowTitle(
        DisplayText::line("All of " + WindowText::possessive(appName) + " Commands"));
    panel_->setMinimumSize(minimumWidth, minimumHeight);
    // No look function, or one that answers none, leaves the window's look untouched.
    if (services.look) {
        if (const auto look = services.look()) {
            SettingsLook::apply(panel_, *look);
        }
    }
    view_ = new MenuPickView(controller, appName,
                             MenuPickView::Services{services.loop, services.workspace}, panel_);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view_);
    panel_->resize(width, height);

    // Placed once: beside the window that asked, else in the middle of its screen.
    const std::optional<QRect> key =
        services.keyWindowFrame ? services.keyWindowFrame() : std::nullopt;
    // A key frame whose centre lies on no screen counts as absent: the panel is then centred on
    // the primary screen.
    QScreen* screen = key ? QGuiApplication::screenAt(key->center()) : nullptr;
    const bool beside = screen != nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        // Centred case: an available area at 0,0 of 1440 by 900 and a 360 by 520 panel give the
        // corner (540, 190).
        panel_->move(placement(beside ? key : std::nullopt, screen->availableGeometry(),
                               QSize(width, height)));
    }

    // Like a utility panel of the home platform: out of sight while the program is not active.
    following_ = QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, panel_,
                                  [this](Qt::ApplicationState state) {
                                      if (state == Qt::ApplicationActive) {
                                          // Only a panel this handler hid comes back, so one
                                          // hidden or closed by other means stays hidden on
                                          // activation.
                                          if (std::exchange(hiddenWhileInactive_, false)) {
                                              panel_->show();
                                          }
                                      } else if (panel_->isVisible()) {
                                          hiddenWhileInactive_ = true;
                                          panel_->hide();
                                      }
                                  });
}

// Release comes before hide so no close notice reaches the panel being destroyed, and deletion
// waits for a later turn of the loop.
MenuPickPanel::~MenuPickPanel() {
    QObject::disconnect(following_);
    panel_->release();
    panel_->hide();
    panel_->deleteLater();
}

// Each panel gets its own copy of the services; the loop is held by reference, so it must outlive
// every panel made.
StripEditorController::PickPanelFactory MenuPickPanel::factory(Services services) {
    return [services = std::move(services)](StripEditorController& controller,
                                            const std::string& appName) {
        return std::make_shared<MenuPickPanel>(controller, appName, services);
    };
}

QPoint MenuPickPanel::placement(const std::optional<QRect>& keyWindow, const QRect& available,
                                QSize panel) {
    if (!keyWindow) {
        return {available.x() + (available.width() - panel.width()) / 2,
                available.y() + (available.height() - panel.height()) / 2};
    }
    const Point origin = MenuPickPlacement::origin(
        home(*keyWindow), home(available),
        Size{static_cast<double>(panel.width()), static_cast<double>(panel.height())});
    return qt(origin, panel);
}

void MenuPickPanel::show() {
    // A panel shown on request is no longer one hidden by inactivity.
    hiddenWhileInactive_ = false;
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
}

// Goes through Window::closeEvent, so windowWillClose runs just as when the user closes the
// window.
void MenuPickPanel::close() {
    panel_->close();
}

QWidget* MenuPickPanel::panel() const {
    return panel_;
}

void MenuPickPanel::windowWillClose() {
    if (closing || controllerAlive_.expired()) {
        return;
    }
    controller_->closeMenuPick();
}

}  // namespace vz
