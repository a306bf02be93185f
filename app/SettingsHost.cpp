/*
 * Builds the settings window: shortcut and login-item settings made from the services, the page
 * tree in a margin-less layout, and a title and size that follow the selected tab. Application
 * activation and window focus are forwarded as signals the login item listens to. Display-setting
 * changes restyle the window. makeSettingsWindow sizes a new window to the content size, capped by
 * the room the root reports, and centres it on the primary screen.
 */
#include "app/SettingsHost.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/settings/SettingsWindowLayout.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsRoot.hpp"

namespace vz {

SettingsHost::SettingsHost(Services services)
    : QWidget(nullptr, Qt::Window), services_(std::move(services)) {
    // The shortcut and login settings are made before root_ because the page context holds
    // references to them.
    shortcuts_ = std::make_unique<ShortcutSettings>(ShortcutSettings::Dependencies{
        services_.model, services_.hotKeys, services_.keys, services_.layout,
        services_.systemShortcuts, services_.beep});
    login_ = std::make_unique<LoginItemSettings>(LoginItemSettings::Dependencies{
        services_.loginItems, services_.process, &becameActive_, &windowBecameKey_});

    // The login item is read again whenever the program comes back or one of its windows takes
    // the keyboard.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    becameActive_.emit();
                }
            });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus != nullptr) {
            windowBecameKey_.emit();
        }
    });

    if (services_.pages.process == nullptr) {
        // When the pages were given no process, they use the host's own.
        services_.pages.process = &services_.process;
    }
    root_ = new SettingsRoot(navigation_, SettingsPageContext{.model = services_.model,
                                                              .shortcuts = *shortcuts_,
                                                              .login = *login_,
                                                              .display = services_.display,
                                                              .services = services_.pages,
                                                              .editor = services_.editor,
                                                              .openPage = [this](SettingsTab tab) {
                                                                  navigation_.select(tab);
                                                              }});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(root_);

    // Each tab change retitles the window and may grow it.
    titleSink_ = navigation_.tab.subscribe([this](SettingsTab tab) { pageChanged(tab); });
    if (services_.display != nullptr) {
        displayObserver_ =
            services_.display->addObserver([this](DisplaySettings::Change) { followDisplay(); });
    }
    // Called once here so the first look is applied without waiting for a change.
    followDisplay();
}

SettingsHost::~SettingsHost() {
    // The observer is removed before the pages go, so followDisplay cannot run on a deleted root.
    if (displayObserver_ && services_.display != nullptr) {
        services_.display->removeObserver(*displayObserver_);
    }
    // The pages go before the recorder and the login item they use.
    delete root_;
    root_ = nullptr;
}

void SettingsHost::followDisplay() {
    const DisplaySettings* display = services_.display;
    // Without display settings the window is light, at normal contrast, with motion not reduced.
    const SettingsLook look{display != nullptr && display->darkAppearance(),
                            display != nullptr && display->increaseContrast()};
    SettingsLook::apply(this, look);
    root_->setReduceMotion(display != nullptr && display->reduceMotion());
}

void SettingsHost::pageChanged(SettingsTab tab) {
    setWindowTitle(QtText::toQString(tab.windowTitle()));
    const Size current{static_cast<double>(width()), static_cast<double>(height())};
    // grownSize gives a size only when the new tab needs more room than the window has. In that
    // case the window grows and is then pulled back on screen.
    if (const auto grown = SettingsWindowLayout::grownSize(current, tab, root_->room())) {
        resize(static_cast<int>(grown->width), static_cast<int>(grown->height));
        keepOnScreen();
    }
}

void SettingsHost::keepOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    // A window grown past its screen's edge comes back inside it, its top-left corner last.
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint shift;
    // If the area's right is 1919 and the frame spans 1500 to 2100, the shift is max(min(0, -181),
    // -1500) = -181. When the frame is wider than the area, the left term wins, so the left edge
    // lines up.
    shift.setX(std::max(std::min(0, area.right() - frame.right()), area.left() - frame.left()));
    shift.setY(std::max(std::min(0, area.bottom() - frame.bottom()), area.top() - frame.top()));
    if (!shift.isNull()) {
        move(pos() + shift);
    }
}

void SettingsHost::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The title is set again on every show, following the current tab.
    setWindowTitle(QtText::toQString(navigation_.tab.get().windowTitle()));
}

std::unique_ptr<SettingsHost> makeSettingsWindow(SettingsHost::Services services) {
    auto window = std::make_unique<SettingsHost>(std::move(services));
    // The unique_ptr owns the window, so closing only hides it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowTitle(QtText::toQString(window->navigation().tab.get().windowTitle()));
    Size size = SettingsWindowLayout::contentSize;
    // The content size is cut down to the room the root reports, axis by axis.
    if (const auto room = window->root()->room()) {
        size = {std::min(size.width, room->width), std::min(size.height, room->height)};
    }
    window->resize(static_cast<int>(size.width), static_cast<int>(size.height));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    return window;
}

}  // namespace vz
