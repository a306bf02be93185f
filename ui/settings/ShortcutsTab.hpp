#pragma once

#include <QAbstractButton>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/hotkeys/ButtonHotKeyCandidate.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "ui/settings/SettingsPage.hpp"
#include "ui/settings/SettingsPageContext.hpp"

class QComboBox;

namespace vz {

class SettingsKeyRecorder;
class SettingsLabel;
class SettingsPushButton;
class SettingsSection;
class SettingsWarningLine;
class WindowStateView;

// The small borderless button that clears a command's key: the clear symbol in the secondary
// colour.
class ShortcutClearButton final : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int side = 16;

    explicit ShortcutClearButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {side, side}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The Shortcuts page: the strip and search keys with "Restore Defaults", how the cheat sheet
// opens, and a key for each command that can take one. Recording, checks and warnings are the
// window's recorder's; the page draws their state, and ends any recording when it goes away.
// Key names and sentences that name keys read as this desktop writes keys.
class ShortcutsTab final : public SettingsPage {
    Q_OBJECT
  public:
    explicit ShortcutsTab(const SettingsPageContext& context, QWidget* parent = nullptr);
    ~ShortcutsTab() override;

    SettingsSection* keysSection() const { return keys_; }
    SettingsSection* cheatSheetSection() const { return cheatSheet_; }
    SettingsSection* commandsSection() const { return commands_; }
    SettingsPushButton* restoreButton() const { return restore_; }
    SettingsKeyRecorder* slotRecorder(HotKeyCenter::Slot slot) const;
    SettingsWarningLine* slotWarning(HotKeyCenter::Slot slot) const;
    QComboBox* cheatSheetPicker() const { return cheatSheetPicker_; }
    SettingsLabel* cheatSheetHelp() const { return cheatSheetHelp_; }
    WindowStateView* emptyState() const { return empty_; }

    // One command's row as it stands.
    struct CommandRow {
        ButtonHotKeyCandidate candidate;
        SettingsLabel* name;
        SettingsLabel* scope;
        SettingsKeyRecorder* recorder;
        ShortcutClearButton* clear;
        SettingsWarningLine* warning;
    };
    const std::vector<CommandRow>& commandRows() const { return rows_; }

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void buildKeys();
    void buildCheatSheet();
    void buildCommands();
    void refreshKeys();
    void refreshCheatSheet();
    void refreshCommands();
    void refreshCommandKeys();

    SettingsPageContext context_;
    std::vector<Subscription> subscriptions_;

    SettingsSection* keys_ = nullptr;
    SettingsPushButton* restore_ = nullptr;
    SettingsKeyRecorder* toggleRecorder_ = nullptr;
    SettingsKeyRecorder* searchRecorder_ = nullptr;
    SettingsWarningLine* toggleWarning_ = nullptr;
    SettingsWarningLine* searchWarning_ = nullptr;

    SettingsSection* cheatSheet_ = nullptr;
    QWidget* cheatSheetLabel_ = nullptr;
    QComboBox* cheatSheetPicker_ = nullptr;
    SettingsLabel* cheatSheetHelp_ = nullptr;

    SettingsSection* commands_ = nullptr;
    WindowStateView* empty_ = nullptr;
    std::vector<CommandRow> rows_;
    std::vector<QWidget*> rowWidgets_;
};

}  // namespace vz
