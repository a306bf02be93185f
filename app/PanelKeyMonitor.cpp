/*
 * Filters key presses across the application. Those aimed at one panel window are turned into home
 * key codes and modifier flags for a handler, and the handler's answer decides whether Qt consumes
 * the event.
 */
#include "app/PanelKeyMonitor.hpp"

#include <QKeyEvent>
#include <QWidget>

#include "platform/api/Keys.hpp"

namespace vz {

PanelKeyMonitor::PanelKeyMonitor(const QWidget* panel, Handler handler)
    : panel_(panel), handler_(std::move(handler)) {}

std::optional<std::uint16_t> PanelKeyMonitor::homeKeyCode(int key) {
    switch (key) {
        case Qt::Key_Return:
            return Keys::Code::returnKey;
        case Qt::Key_Enter:
            return Keys::Code::keypadEnter;
        case Qt::Key_Tab:
        // Backtab (Shift+Tab) maps to the same tab code, and the shift shows up in the flags
        // instead.
        case Qt::Key_Backtab:
            return Keys::Code::tab;
        case Qt::Key_Escape:
            return Keys::Code::escape;
        case Qt::Key_Left:
            return Keys::Code::leftArrow;
        case Qt::Key_Right:
            return Keys::Code::rightArrow;
        case Qt::Key_Down:
            return Keys::Code::downArrow;
        case Qt::Key_Up:
            return Keys::Code::upArrow;
        default:
            return std::nullopt;
    }
}

std::uint64_t PanelKeyMonitor::homeFlags(Qt::KeyboardModifiers modifiers) {
    std::uint64_t flags = 0;
    // Each modifier adds its own bit. For example, Ctrl+Shift on a Qt key yields command|shift,
    // and no modifiers yield 0.
    flags |= modifiers.testFlag(Qt::ControlModifier) ? Keys::EventFlag::command : 0;
    flags |= modifiers.testFlag(Qt::ShiftModifier) ? Keys::EventFlag::shift : 0;
    flags |= modifiers.testFlag(Qt::AltModifier) ? Keys::EventFlag::option : 0;
    flags |= modifiers.testFlag(Qt::MetaModifier) ? Keys::EventFlag::control : 0;
    return flags;
}

bool PanelKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // A press counts only when the widget's top-level window is the panel itself. Presses in any
    // other window pass through untouched.
    if (!widget || widget->window() != panel_) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const auto code = homeKeyCode(key->key());
    // Keys with no home code return false so Qt delivers them normally, for example letters typed
    // into a search field.
    if (!code) {
        return false;
    }
    return handler_(*code, homeFlags(key->modifiers()));
}

}  // namespace vz
