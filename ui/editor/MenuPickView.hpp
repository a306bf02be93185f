#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/MainLoop.hpp"
#include "core/base/Subscription.hpp"
#include "core/editor/MenuPickAppOpener.hpp"
#include "core/editor/MenuPickEntry.hpp"
#include "platform/api/Workspace.hpp"

class QDrag;
class QLineEdit;
class QAbstractButton;
class QStackedWidget;

namespace vz {

class MenuPickList;
class MenuPickReading;
class SettingsLabel;
class StripEditorController;
class SettingsPushButton;
class WindowStateView;

// The all-commands panel's content: a filter field and a button that reads the menus again, the
// list of every command of the edited app that may be put on the strip (grouped by menu, or
// ranked while filtering) or the state of its reading, and a footer with the outcome of the last
// addition (or a hint) and the Add button. A command is added to the end of the strip with
// Return in the field, Add, a double-click, the row's context menu or its accessibility action,
// and dragged onto the editor's stage to insert it where it is dropped. The editor's Undo and
// Redo keys (Ctrl+Z; Ctrl+Shift+Z, Ctrl+Y) undo and redo the editor it feeds, in the filter field
// too.
//
// It observes the editor's controller and does nothing once the controller is gone. Main thread.
class MenuPickView final : public QWidget {
    Q_OBJECT
  public:
    struct Services {
        MainLoop& loop;
        // Finds and starts the edited app ("Open …"); none: never offered.
        std::shared_ptr<Workspace> workspace{};
    };
    // Runs a drag to its end; `QDrag::exec` unless a test stands in for the desktop.
    using RunDrag = std::function<Qt::DropAction(QDrag&)>;

    static constexpr double minimumWidth = 300;
    static constexpr double minimumHeight = 320;
    static constexpr double dimmedOpacity = 0.55;
    // The priority of an addition's announcement (medium).
    static constexpr int announcementPriority = 50;

    MenuPickView(StripEditorController& controller, std::string appName, Services services,
                 QWidget* parent = nullptr);
    ~MenuPickView() override;

    const std::string& appName() const { return appName_; }
    // The controller, while it lives.
    StripEditorController* controller() const;

    // ---- State ----------------------------------------------------------------------------------
    QString query() const;
    void setQuery(const QString& query);
    const std::optional<std::string>& selection() const { return selection_; }
    void setSelection(std::optional<std::string> id);

    // The loaded entries that match the query, ranked; all of them in list order without one.
    std::vector<MenuPickEntry> filtered() const;
    bool filtering() const;
    // The entries in the order of the rows on screen.
    std::vector<MenuPickEntry> displayed() const;

    // ---- Steps ----------------------------------------------------------------------------------
    void moveSelection(int delta);
    void addSelectedOrFirst();
    void addEntry(const std::string& id);
    void reload();
    void openApp();
    // Drags the entry's command: the controller's payload while it lasts.
    void startDrag(const MenuPickEntry& entry);

    bool canAdd() const;
    bool isFull() const;
    QString statusText() const;

    RunDrag runDrag;

    // ---- Parts
    // --------------------------------------------------------------------------------------
    QLineEdit* field() const { return field_; }
    QAbstractButton* reloadButton() const { return reload_; }
    MenuPickList* list() const { return list_; }
    MenuPickReading* reading() const { return reading_; }
    WindowStateView* stateView() const { return state_; }
    WindowStateView* noMatchView() const { return noMatch_; }
    SettingsPushButton* addButton() const { return add_; }
    SettingsLabel* footer() const { return footer_; }
    // The part the content shows now.
    QWidget* content() const;

  Q_SIGNALS:
    // An addition's outcome for assistive technology: the text and its priority.
    void announced(const QString& text, int priority);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void announce(const std::string& text);
    void queryChanged();
    void refreshContent();
    void refreshList();
    void refreshFooter();
    void showState();

    StripEditorController* controller_;
    std::weak_ptr<const bool> alive_;
    std::string appName_;
    Services services_;
    MenuPickAppOpener opener_;
    std::optional<std::string> selection_;

    QLineEdit* field_;
    QAbstractButton* reload_;
    QStackedWidget* stack_;
    MenuPickReading* reading_;
    WindowStateView* state_;
    QWidget* listPage_;
    MenuPickList* list_;
    WindowStateView* noMatch_;
    SettingsLabel* footer_;
    SettingsPushButton* add_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
