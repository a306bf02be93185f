/*
 * Turns key presses in the program's own windows into home-platform key-downs and offers them to
 * registered handlers before widgets and shortcuts see them. It also tells observers when a window
 * loses the keyboard. An application-wide event filter is installed only while a monitor exists or
 * a press offered at its shortcut check still waits for its KeyPress, and updateFilter keeps
 * `filtering_` in step with that rule. Each press is translated by keyDown, either through the X
 * mapping read when the first monitor is added or through keysymOf. offer then walks the handlers
 * newest first. Focus changes come from QGuiApplication and fire the observers of the window that
 * lost the keyboard.
 */
#include "app/QtLocalKeyMonitor.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "app/PanelKeyMonitor.hpp"
#include "platform/desktop/X11Display.hpp"

namespace vz {

namespace {

// The window an event's receiver is in, as the key monitor names windows.
LocalKeyMonitor::WindowID windowOf(QObject* target) {
    // A QWindow gives its own native id. A widget gives the id of its top-level window. Any other
    // receiver gives 0.
    if (auto* window = qobject_cast<QWindow*>(target)) {
        return static_cast<LocalKeyMonitor::WindowID>(window->winId());
    }
    if (auto* widget = qobject_cast<QWidget*>(target)) {
        return static_cast<LocalKeyMonitor::WindowID>(widget->window()->effectiveWinId());
    }
    return 0;
}

// The text a key symbol types, for the printable Latin-1 ones.
std::optional<std::string> characters(std::uint32_t keysym) {
    // In these two ranges the keysym is used directly as the character's code point, so 0x61 gives
    // "a". Control keysyms and anything above 0xff give no text.
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff)) {
        return QString(QChar(static_cast<char16_t>(keysym))).toStdString();
    }
    return std::nullopt;
}

}  // namespace

QtLocalKeyMonitor::QtLocalKeyMonitor(MappingSource mapping, QObject* parent)
    : QObject(parent), source_(std::move(mapping)) {
    // The signal is connected before the current focus is read. That read starts `focusID_`, and
    // since the old id is 0 no observer fires.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* focus) { focusChanged(focus); });
    focusChanged(QGuiApplication::focusWindow());
}

QtLocalKeyMonitor::~QtLocalKeyMonitor() {
    // The filter is removed only if it was installed, and only while the application object still
    // exists.
    if (filtering_ && qApp) {
        qApp->removeEventFilter(this);
    }
}

LocalKeyMonitor::Token QtLocalKeyMonitor::addKeyDownMonitor(Handler handler) {
    // The mapping is read as recording starts, so a layout changed since is followed.
    if (monitors_.empty() && source_) {
        mapping_ = source_();
    }
    // Monitors and observers share one counter, so the first token is 1 and no token is handed out
    // twice.
    monitors_[++next_] = std::move(handler);
    updateFilter();
    return next_;
}

void QtLocalKeyMonitor::removeMonitor(Token token) {
    // Erasing an unknown token does nothing. The filter can stay installed after the last monitor
    // goes while an offered press is still pending.
    monitors_.erase(token);
    updateFilter();
}

LocalKeyMonitor::Token QtLocalKeyMonitor::observeResignKey(WindowID window,
                                                           std::function<void()> handler) {
    observers_[++next_] = {window, std::move(handler)};
    return next_;
}

void QtLocalKeyMonitor::removeObserver(Token token) {
    observers_.erase(token);
}

void QtLocalKeyMonitor::updateFilter() {
    // The filter is installed or removed only when the wanted state differs from the current one.
    const bool wanted = !monitors_.empty() || offered_.has_value();
    if (wanted == filtering_) {
        return;
    }
    filtering_ = wanted;
    if (wanted) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

std::uint32_t QtLocalKeyMonitor::keysymOf(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad test comes first so that keypad digits are not caught by the printable range.
    // Key_5 with KeypadModifier gives 0xffb5, and without it gives 0x35.
    if (modifiers.testFlag(Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        return 0xffb0 + static_cast<std::uint32_t>(key - Qt::Key_0);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's letter keys carry upper-case ASCII, and the first level is lower-case: Key_Q (0x51)
        // gives 0x71.
        return static_cast<std::uint32_t>(key - Qt::Key_A + 'a');
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        return static_cast<std::uint32_t>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F20) {
        // The function keys are consecutive: Key_F3 gives 0xffbe + 2 = 0xffc0.
        return 0xffbe + static_cast<std::uint32_t>(key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Return:
            return 0xff0d;
        case Qt::Key_Enter:
            return 0xff8d;
        case Qt::Key_Tab:
        // Backtab is Shift+Tab, so it shares Tab's symbol.
        case Qt::Key_Backtab:
            return 0xff09;
        case Qt::Key_Escape:
            return 0xff1b;
        case Qt::Key_Backspace:
            return 0xff08;
        case Qt::Key_Delete:
            return 0xffff;
        case Qt::Key_Insert:
            return 0xff63;
        case Qt::Key_Home:
            return 0xff50;
        case Qt::Key_End:
            return 0xff57;
        case Qt::Key_PageUp:
            return 0xff55;
        case Qt::Key_PageDown:
            return 0xff56;
        case Qt::Key_Left:
            return 0xff51;
        case Qt::Key_Up:
            return 0xff52;
        case Qt::Key_Right:
            return 0xff53;
        case Qt::Key_Down:
            return 0xff54;
        default:
            return 0;
    }
}

std::optional<LocalKeyMonitor::KeyDown> QtLocalKeyMonitor::keyDown(
    const QKeyEvent& event, const std::optional<X11KeyMap::Mapping>& mapping, WindowID window) {
    std::optional<std::uint16_t> code;
    std::uint32_t keysym = 0;
    const quint32 scanCode = event.nativeScanCode();
    // Scan codes 1 to 255 are taken as X key codes and mapped directly. The symbol is read at
    // level 0, so Shift does not change `charactersIgnoringModifiers`. A zero scan code or a
    // missing mapping falls back to Qt's key.
    if (mapping && scanCode > 0 && scanCode <= 255) {
        const auto xKey = static_cast<std::uint8_t>(scanCode);
        code = X11KeyMap::keyCode(*mapping, xKey);
        keysym = mapping->at(xKey, 0);
    } else {
        keysym = keysymOf(event.key(), event.modifiers());
        code = X11KeyMap::keyCode(keysym);
    }
    if (!code) {
        return std::nullopt;
    }
    KeyDown down;
    down.keyCode = *code;
    down.flags = PanelKeyMonitor::homeFlags(event.modifiers());
    down.charactersIgnoringModifiers = characters(keysym);
    down.window = window;
    return down;
}

bool QtLocalKeyMonitor::offer(const QKeyEvent& event, QObject* target) {
    const auto down = keyDown(event, mapping_, windowOf(target));
    if (!down) {
        return false;
    }
    // Newest first; a handler may add or remove monitors while it runs.
    std::vector<Handler> handlers;
    for (auto it = monitors_.rbegin(); it != monitors_.rend(); ++it) {
        handlers.push_back(it->second);
    }
    for (const auto& handler : handlers) {
        if (handler(*down)) {
            return true;
        }
    }
    return false;
}

bool QtLocalKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // Every press is first checked for shortcuts at the focus object: a key a handler takes
        // here is no shortcut, and reaches no widget.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool taken = offer(*key, watched);
        // The answer is remembered, and the filter is kept, so that the KeyPress following this
        // check is matched without asking the handlers twice.
        offered_ = Offered{key->key(), key->nativeScanCode(), taken};
        updateFilter();
        if (taken) {
            event->accept();
        }
        return taken;
    }
    if (type != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // A press is matched to its check by Qt key and scan code. Once matched, the pending answer is
    // dropped and the filter may be removed.
    if (offered_ && offered_->key == key->key() && offered_->scanCode == key->nativeScanCode()) {
        const bool taken = offered_->taken;
        offered_.reset();
        updateFilter();
        return taken;
    }
    // A press that came without its shortcut check (in the middle of a key sequence) is offered
    // once, where it arrives first: at the window, before its widgets.
    return watched->isWindowType() && offer(*key, watched);
}

void QtLocalKeyMonitor::focusChanged(QWindow* focus) {
    const WindowID lost = focusID_;
    focusID_ = focus != nullptr ? static_cast<WindowID>(focus->winId()) : 0;
    // Nothing fires when there was no previous focus or when focus returns to the same window.
    // Observers of `anyWindow` fire on every loss.
    if (lost == 0 || lost == focusID_) {
        return;
    }
    std::vector<std::function<void()>> handlers;
    for (const auto& [token, observer] : observers_) {
        if (observer.first == lost || observer.first == anyWindow) {
            handlers.push_back(observer.second);
        }
    }
    for (const auto& handler : handlers) {
        handler();
    }
}

QtLocalKeyMonitor::MappingSource QtLocalKeyMonitor::x11Mapping() {
    // Each returned function holds its own display connection. `tried` makes the connect attempt
    // happen once, even if it failed. A broken display yields none from then on.
    return [display = std::shared_ptr<X11Display>(),
            tried = false]() mutable -> std::optional<X11KeyMap::Mapping> {
        if (!tried) {
            tried = true;
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                display = X11Display::connect(std::nullopt);
            }
        }
        if (!display || display->isBroken()) {
            return std::nullopt;
        }
        return display->keyboardMapping();
    };
}

}  // namespace vz
