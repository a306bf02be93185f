#pragma once

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QWidget;

namespace vz {

// One entry of the main menu: a title, the key with its modifiers (the home platform's Command,
// which becomes Ctrl here), and the action sent to the focused widget.
struct MainMenuEntry {
    enum class Modifiers { command, commandShift };
    std::string title;
    std::string key;  // empty for a separator
    Modifiers modifiers = Modifiers::command;
    std::string action;  // "terminate:", "undo:", "redo:", "cut:", "copy:", "paste:", "selectAll:"
    bool isSeparator() const { return key.empty(); }
};

struct MainMenuItem {
    std::string title;  // empty for the application item
    std::vector<MainMenuEntry> entries;
};

using MainMenu = std::vector<MainMenuItem>;

// The application item with Quit, then Edit with the text-editing commands.
MainMenu makeMainMenu();

// Installs a main menu as application-wide actions: there is no menu bar, so every window of the
// application carries the actions and their keys work wherever the application is in front.
class MainMenuActions final : public QObject {
    Q_OBJECT
  public:
    // "terminate:" is announced by `terminateRequested`; the other actions go to the focused
    // widget.
    explicit MainMenuActions(const MainMenu& menu, QObject* parent = nullptr);
    ~MainMenuActions() override;

    const std::vector<QAction*>& actions() const { return actions_; }
    QAction* action(const std::string& selector) const;

  Q_SIGNALS:
    void terminateRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void attach(QWidget* window);
    // A key that a shortcut of the focused part of a window also takes goes to that shortcut:
    // the program-wide action with that key is off for this one press.
    void yieldKey(QWidget& focus, const QKeyEvent& event);
    static void sendToFocusedWidget(const std::string& selector);

    std::vector<QAction*> actions_;
    std::vector<std::string> selectors_;
};

}  // namespace vz
