#include "app/MainMenu.hpp"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "ui/base/QtText.hpp"

namespace vz {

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
            action->setShortcutContext(Qt::ApplicationShortcut);
            const std::string selector = entry.action;
            connect(action, &QAction::triggered, this, [this, selector] {
                if (selector == "terminate:") {
                    Q_EMIT terminateRequested();
                } else {
                    sendToFocusedWidget(selector);
                }
            });
            actions_.push_back(action);
            selectors_.push_back(selector);
        }
    }
    qApp->installEventFilter(this);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        attach(window);
    }
}

MainMenuActions::~MainMenuActions() {
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

QAction* MainMenuActions::action(const std::string& selector) const {
    for (std::size_t i = 0; i < selectors_.size(); ++i) {
        if (selectors_[i] == selector) {
            return actions_[i];
        }
    }
    return nullptr;
}

bool MainMenuActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
            attach(widget);
        }
    }
    return QObject::eventFilter(watched, event);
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
    if (focus->metaObject()->indexOfMethod((slot + "()").c_str()) >= 0) {
        QMetaObject::invokeMethod(focus, slot.c_str(), Qt::DirectConnection);
    }
}

}  // namespace vz
