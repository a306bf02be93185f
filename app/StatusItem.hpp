#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shell/StatusMenuEntry.hpp"

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vz {

// The program's icon in the panel's tray and its menu. Each time the menu is about to open it
// announces `menuNeedsUpdate`, whose receiver fills it again; a click on the icon opens the same
// menu. Where the desktop has no tray the item exists but is not seen.
class StatusItem final : public QObject {
    Q_OBJECT
  public:
    explicit StatusItem(QObject* parent = nullptr);
    ~StatusItem() override;

    // Draws the icon again, with the update badge or without.
    void setBadge(bool badge);
    bool badge() const { return badge_; }

    QMenu& menu() { return *menu_; }
    // Asks for the menu to be filled now (as when it is about to open).
    void updateMenu();
    QSystemTrayIcon& trayIcon() { return *tray_; }
    // Whether the desktop shows tray icons.
    static bool isTrayAvailable();

    // Clears the menu and adds one item per entry: a header as bold text that cannot be chosen, a
    // note as text that cannot be chosen, separators, and commands with their key equivalents
    // and symbols. Choosing a command calls `perform` with it; Quit ends the application; the
    // update row is handed to `configureUpdate` to be wired.
    static void fill(QMenu& menu, const std::vector<StatusMenuEntry>& entries,
                     const std::function<void(StatusMenuEntry::Command)>& perform,
                     const std::function<void(QAction&)>& configureUpdate);
    // The system symbol's icon as the status menu draws it; a null icon for a symbol it lacks.
    static QIcon symbolIcon(const std::string& symbol);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  Q_SIGNALS:
    // The menu is about to open (or `updateMenu` asked): it wants filling from the current state.
    void menuNeedsUpdate(QMenu* menu);

  private:
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    bool badge_ = false;
};

}  // namespace vz
