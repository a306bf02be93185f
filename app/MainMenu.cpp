/*
 * Turns a fixed menu description into application-wide Qt actions that every top-level window
 * carries, since there is no menu bar. The constructor makes one action per non-separator entry,
 * keeps the actions and their selectors in two parallel vectors, and installs itself as an
 * application event filter. That filter adds the actions to each window as it is shown. On a
 * shortcut override it switches a program-wide action off for one press when a shortcut near the
 * focus takes the same key. A triggered action either emits terminateRequested or calls the
 * focused widget's no-argument method named after its selector.
 */
#include "app/MainMenu.hpp"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

#include "ui/base/QtText.hpp"

namespace vz {

// The application item has an empty title, and the entry with an empty key is a separator, which
// gets no action.
MainMenu makeMainMenu() {
    using M = MainMenuEntry::Modifiers;
    return {
        MainMenuItem{"", {{"Quit Vuviduzo", "q", M::command, "terminate:"}}},
        MainMenuItem{"Edit",
                     {
                         {"Undo", "z", M::command, "undo:"},
                         {"Redo", "Z", M::commandShift, "redo:"},
                         {"", "", M::command, ""},
                         {"Cut", "x", M::command, "cut:"},
                         {"Copy", "c", M::command, "copy:"},
                         {"Paste", "v", M::command, "paste:"},
                         {"Select All", "a", M::command, "selectAll:"},
                     }},
    };
}

namespace {

// Command becomes Ctrl and the key is upper-cased: {"Undo", "z", command} gives "Ctrl+Z", {"Redo",
// "Z", commandShift} gives "Ctrl+Shift+Z".
QKeySequence keySequence(const MainMenuEntry& entry) {
    const QString key = QtText::toQString(entry.key).toUpper();
    QString text = "Ctrl+";
    if (entry.modifiers == MainMenuEntry::Modifiers::commandShift) {
        text += "Shift+";
    }
    return QKeySequence(text + key);
}

}  // namespace

MainMenuActions::MainMenuActions(const MainMenu& menu, QObject* parent) : QObject(parent) {
    for (const auto& item : menu) {
        for (const auto& entry : item.entries) {
            if (entry.isSeparator()) {
                continue;
            }
            auto* action = new QAction(QtText::toQString(entry.title), this);
            action->setShortcut(keySequence(entry));
            // An application shortcut fires in whichever window of the program is active, as long
            // as some widget carries the action, which attach sees to.
            action->setShortcutContext(Qt::ApplicationShortcut);
            // The selector is copied into the lambda, so the handler does not depend on the menu
            // passed in outliving the constructor.
            const std::string selector = entry.action;
            connect(action, &QAction::triggered, this, [this, selector] {
                if (selector == "terminate:") {
                    Q_EMIT terminateRequested();
                } else {
                    sendToFocusedWidget(selector);
                }
            });
            // The two vectors grow together, so index i of selectors_ names the action at index i
            // of actions_; action() relies on this.
            actions_.push_back(action);
            selectors_.push_back(selector);
        }
    }
    // The filter goes in before the existing windows are attached, so windows shown later are
    // caught by the Show case below.
    qApp->installEventFilter(this);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        attach(window);
    }
}

// The application object may already be gone when this is destroyed, so the filter is only removed
// while it exists.
MainMenuActions::~MainMenuActions() {
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

// Linear search over the parallel vectors; the first match wins, and a separator or unknown
// selector gives nullptr.
QAction* MainMenuActions::action(const std::string& selector) const {
    for (std::size_t i = 0; i < selectors_.size(); ++i) {
        if (selectors_[i] == selector) {
            return actions_[i];
        }
    }
    return nullptr;
}

// Only observes: the base result is returned, so no event is swallowed here.
bool MainMenuActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            yieldKey(*widget, *static_cast<QKeyEvent*>(event));
        }
    }
    // Windows shown after construction get the actions here; attach skips actions a window already
    // has, so repeated shows add nothing twice.
    if (event->type() == QEvent::Show) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
            attach(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// Whether a shortcut or action of the focused widget's window, other than the program-wide ones,
// takes this key where the focus is.
bool claimedNearFocus(const QWidget& focus, const QKeySequence& key,
                      const std::vector<QAction*>& own) {
    QWidget* window = focus.window();
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        if (!shortcut->isEnabled() || !shortcut->keys().contains(key)) {
            continue;
        }
        auto* owner = qobject_cast<QWidget*>(shortcut->parent());
        if (owner == nullptr || !owner->isVisible()) {
            continue;
        }
        // Window shortcuts claim the key anywhere in the window, widget-with-children shortcuts
        // only when the focus is the owner or inside it, widget shortcuts only on the owner;
        // application shortcuts compete program-wide like our own and are ignored.
        switch (shortcut->context()) {
            case Qt::WindowShortcut:
                return true;
            case Qt::WidgetWithChildrenShortcut:
                if (owner == &focus || owner->isAncestorOf(&focus)) {
                    return true;
                }
                break;
            case Qt::WidgetShortcut:
                if (owner == &focus) {
                    return true;
                }
                break;
            case Qt::ApplicationShortcut:
                break;
        }
    }
    // Walks from the focus up to its window, checking actions added to each widget; our own
    // actions are excluded because attach puts them on every window and they would always match.
    for (const QWidget* widget = &focus; widget != nullptr;
         widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        for (QAction* action : widget->actions()) {
            if (action->isEnabled() && action->shortcuts().contains(key) &&
                std::find(own.begin(), own.end(), action) == own.end()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void MainMenuActions::yieldKey(QWidget& focus, const QKeyEvent& event) {
    // The keypad flag is dropped so a keypad key compares equal to the same key on the main rows.
    const QKeySequence key(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    std::vector<QAction*> yielding;
    for (QAction* action : actions_) {
        if (action->isEnabled() && action->shortcuts().contains(key)) {
            yielding.push_back(action);
        }
    }
    // Nothing changes when no enabled program-wide action uses this key, or when nothing near the
    // focus also claims it.
    if (yielding.empty() || !claimedNearFocus(focus, key, actions_)) {
        return;
    }
    // Two claims on one key fire neither: the program-wide command steps aside for this key
    // press and is back on the next turn.
    for (QAction* action : yielding) {
        action->setEnabled(false);
        // The queued call runs only after the current key event has been handled; the QPointer
        // lets it skip an action deleted in the meantime.
        QMetaObject::invokeMethod(
            this,
            [action = QPointer<QAction>(action)] {
                if (action) {
                    action->setEnabled(true);
                }
            },
            Qt::QueuedConnection);
    }
}

void MainMenuActions::attach(QWidget* window) {
    // A menu shows every action it holds as one of its items; the keys work without it.
    if (qobject_cast<QMenu*>(window)) {
        return;
    }
    for (QAction* action : actions_) {
        if (!window->actions().contains(action)) {
            window->addAction(action);
        }
    }
}

void MainMenuActions::sendToFocusedWidget(const std::string& selector) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return;
    }
    // "undo:" becomes the widget's undo() slot, as text widgets have them.
    const std::string slot = selector.substr(0, selector.size() - 1);
    // The method is only invoked when the focused widget declares it with no arguments; a widget
    // without, for example, selectAll() leaves the command unanswered.
    if (focus->metaObject()->indexOfMethod((slot + "()").c_str()) >= 0) {
        QMetaObject::invokeMethod(focus, slot.c_str(), Qt::DirectConnection);
    }
}

}  // namespace vz
