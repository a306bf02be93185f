#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/configuration/CustomAction.hpp"

class QToolButton;

namespace vz {

class SettingsLabel;
class SettingsPushButton;
class SettingsSwitch;
class SettingsSymbolImage;
class SettingsWarningLine;

// One command of the Custom Commands page: its symbol, name and description line (what it does
// and where it shows, a warning when its keys were recorded under another keyboard layout, and
// why the strip has no place for it when it has none),
// the "Show in strip" switch with its clickable text, "Edit…" and the delete button. It is one
// element for assistive technology, with the moves the page offers as named actions.
class ActionsRow final : public QWidget {
    Q_OBJECT

  public:
    struct Callbacks {
        std::function<void(bool)> setPinned;
        std::function<void()> edit;
        std::function<void()> remove;
        // The named moves offered now ("Move Up", "Move Down") and doing one.
        std::function<QStringList()> moves;
        std::function<void(const QString&)> move;
    };

    explicit ActionsRow(Callbacks callbacks, QWidget* parent = nullptr);

    // Shows the command: `scope` and `layoutWarning` are worked out by the page.
    void show(const CustomAction& action, const QString& description,
              const std::optional<std::string>& layoutWarning, const std::string& symbol);

    // Why the strip has no place for the command, under its description; none: the line goes.
    void setStripNote(const std::optional<std::string>& note);

    SettingsLabel* nameText() const { return name_; }
    SettingsLabel* stripNote() const { return stripNote_; }
    SettingsLabel* descriptionText() const { return description_; }
    SettingsWarningLine* layoutWarning() const { return warning_; }
    SettingsSwitch* shownSwitch() const { return switch_; }
    SettingsLabel* shownText() const { return shownText_; }
    QWidget* switchGroup() const { return switchGroup_; }
    SettingsPushButton* editButton() const { return edit_; }
    QToolButton* deleteButton() const { return delete_; }
    SettingsSymbolImage* symbolImage() const { return symbol_; }

    QStringList moveNames() const;
    void doMove(const QString& name);
    bool pinned() const { return pinned_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Callbacks callbacks_;
    bool pinned_ = true;
    SettingsSymbolImage* symbol_;
    SettingsLabel* name_;
    SettingsLabel* description_;
    SettingsWarningLine* warning_;
    SettingsLabel* stripNote_;
    QWidget* switchGroup_;
    SettingsLabel* shownText_;
    SettingsSwitch* switch_;
    SettingsPushButton* edit_;
    QToolButton* delete_;
};

}  // namespace vz
