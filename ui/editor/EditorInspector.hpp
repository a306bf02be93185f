#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Lifetime.hpp"
#include "core/base/Signal.hpp"
#include "core/editor/EditorFocus.hpp"
#include "core/editor/InspectorEdits.hpp"
#include "ui/editor/MenuItemPickerSheet.hpp"
#include "ui/editor/SymbolPickerView.hpp"
#include "ui/settings/AppChooserDialog.hpp"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace vz {

class CommandShortcutRow;
class KeystrokeRecorder;
class SettingsDisclosure;
class SettingsLabel;
class SettingsPage;
class SettingsPushButton;
class SettingsRadioButton;
class SettingsRow;
class SettingsSection;
class SettingsSymbolImage;
class SettingsWarningLine;
class ShortcutSettings;
class StripEditorController;
class StripModel;
class WindowStateView;

// The "SELECTED COMMAND" panel of the strip editor: everything that belongs to the command
// selected in the edited strip. Its name (custom commands) or button label (menu commands), its
// symbol (a picker, and an "Advanced" field for any name), the menu command it runs (picked from
// the app's menus) or the custom command's own fields, where a custom command shows, its
// keyboard shortcut, and its removal. With nothing selected it points to the suggestions.
//
// It keeps no copy of the command: it redraws from the controller's edited strip on every
// change, and every edit is one edit of the controller (`InspectorEdits`), so it lands in the
// undo history and the stores at once; the keystrokes of one field make one undo step. A field
// being typed in is not rewritten with the cleaned value it stored while that value is what its
// text stores as, so a space typed before the next word stays; it shows the stored value when
// the focus leaves it. Main thread only.
class EditorInspector final : public QWidget {
    Q_OBJECT

  public:
    struct Services {
        // The published hot keys the shortcut row follows.
        StripModel& model;
        // The window's hot-key recorder; its key monitor, hot-key centre and layout also record
        // the keys a keystroke command sends.
        ShortcutSettings& shortcuts;
        // The app chooser behind an Open App command's "Choose…"; none: no chooser is offered.
        AppChooserDialog::Choose chooseApp{};
        // What an Open App command's id is checked against (a warning under the field when no
        // installed app has it); none: nothing is checked.
        const InstalledApplications* apps = nullptr;
    };

    EditorInspector(StripEditorController& controller, Services services,
                    QWidget* parent = nullptr);
    ~EditorInspector() override;

    // ---- What it shows, for tests and pictures -------------------------------------------------
    bool showsEmptyState() const;
    WindowStateView* emptyState() const { return empty_; }
    SettingsLabel* titleText() const { return title_; }
    SettingsSection* commandSection() const { return commandSection_; }
    SettingsLabel* sectionTitle() const { return sectionTitle_; }
    QWidget* unfinishedBadge() const { return badge_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* labelField() const { return label_; }
    SettingsRow* symbolRow() const { return symbolRow_; }
    SettingsPushButton* chooseSymbolButton() const { return chooseSymbol_; }
    SettingsDisclosure* advancedToggle() const { return advanced_; }
    QLineEdit* symbolField() const { return symbolField_; }
    SettingsLabel* missingSymbolText() const { return missing_; }
    SettingsSection* runSection() const { return runSection_; }
    SettingsLabel* pathText() const { return pathText_; }
    SettingsPushButton* chooseMenuButton() const { return chooseMenu_; }
    QLineEdit* payloadField() const { return payload_; }
    SettingsPushButton* chooseAppButton() const { return chooseApp_; }
    QPlainTextEdit* scriptEditor() const { return script_; }
    SettingsLabel* keysText() const;
    SettingsPushButton* recordKeysButton() const { return recordKeys_; }
    const std::vector<SettingsWarningLine*>& keyWarnings() const { return keyWarnings_; }
    // Under an Open App command's field: no installed app has its id.
    SettingsWarningLine* appWarning() const { return appWarning_; }
    QSpinBox* timeoutStepper() const { return timeout_; }
    SettingsSection* showInSection() const { return showInSection_; }
    SettingsRadioButton* appOnlyChoice() const { return appOnly_; }
    SettingsRadioButton* everyAppChoice() const { return everyApp_; }
    CommandShortcutRow* shortcutRow() const { return shortcutRow_; }
    SettingsPushButton* removeButton() const { return remove_; }
    SymbolPickerView* symbolPicker() const { return symbolPicker_; }
    MenuItemPickerSheet* menuPicker() const { return menuPicker_; }
    bool isRecordingKeys() const;
    // Which of the inspector's text fields the widget is, if it is one (the page steps its Undo
    // and Redo keys aside while one has the keyboard).
    std::optional<EditorFocus::Kind> fieldKind(const QWidget* widget) const;
    // `fieldKind` for another object to hold: none once the inspector has begun to go (its
    // children lose the keyboard while it ends, after its own fields are gone).
    std::function<std::optional<EditorFocus::Kind>(const QWidget*)> fieldKinds() const;

    // ---- What the controls do
    // --------------------------------------------------------------------
    void openSymbolPicker();
    void openMenuPicker();
    void toggleKeyRecording();
    void chooseApp();
    void removeSelected();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void refresh();
    void selectionChanged();
    // Puts the stored text into a field, unless the field has the focus and its text stores as
    // that text already.
    void echo(QLineEdit* field, const std::string& stored,
              const std::function<std::string(const std::string&)>& clean);

    StripEditorController& controller_;
    Services services_;
    std::unique_ptr<KeystrokeRecorder> recorder_;
    std::optional<InspectorSelection> selection_;
    std::optional<UUID> shownSelection_;
    bool symbolAdvanced_ = false;
    bool refreshing_ = false;
    std::vector<Subscription> subscriptions_;
    Lifetime lifetime_;

    WindowStateView* empty_ = nullptr;
    QWidget* panel_ = nullptr;
    SettingsSymbolImage* titleSymbol_ = nullptr;
    SettingsLabel* title_ = nullptr;
    SettingsPage* page_ = nullptr;
    SettingsSection* commandSection_ = nullptr;
    SettingsLabel* sectionTitle_ = nullptr;
    QWidget* badge_ = nullptr;
    SettingsRow* nameRow_ = nullptr;
    QLineEdit* name_ = nullptr;
    SettingsRow* labelRow_ = nullptr;
    QLineEdit* label_ = nullptr;
    SettingsRow* symbolRow_ = nullptr;
    SettingsSymbolImage* symbolImage_ = nullptr;
    SettingsPushButton* chooseSymbol_ = nullptr;
    QWidget* advancedBox_ = nullptr;
    SettingsDisclosure* advanced_ = nullptr;
    QWidget* advancedContent_ = nullptr;
    QLineEdit* symbolField_ = nullptr;
    SettingsLabel* missing_ = nullptr;
    SettingsSection* runSection_ = nullptr;
    SettingsRow* pathRow_ = nullptr;
    SettingsLabel* pathText_ = nullptr;
    SettingsPushButton* chooseMenu_ = nullptr;
    SettingsRow* payloadRow_ = nullptr;
    SettingsLabel* payloadLabel_ = nullptr;
    QLineEdit* payload_ = nullptr;
    SettingsPushButton* chooseApp_ = nullptr;
    QWidget* scriptBox_ = nullptr;
    SettingsLabel* scriptTitle_ = nullptr;
    QPlainTextEdit* script_ = nullptr;
    SettingsRow* keysRow_ = nullptr;
    SettingsLabel* keysText_ = nullptr;
    SettingsLabel* keysNone_ = nullptr;
    SettingsPushButton* recordKeys_ = nullptr;
    std::vector<SettingsWarningLine*> keyWarnings_;
    SettingsWarningLine* appWarning_ = nullptr;
    SettingsRow* timeoutRow_ = nullptr;
    QSpinBox* timeout_ = nullptr;
    QWidget* problemLine_ = nullptr;
    SettingsLabel* problemText_ = nullptr;
    SettingsSection* showInSection_ = nullptr;
    SettingsRadioButton* appOnly_ = nullptr;
    SettingsRadioButton* everyApp_ = nullptr;
    SettingsSection* shortcutSection_ = nullptr;
    CommandShortcutRow* shortcutRow_ = nullptr;
    SettingsPushButton* remove_ = nullptr;
    QPointer<QWidget> symbolPopup_;
    QPointer<SymbolPickerView> symbolPicker_;
    QPointer<MenuItemPickerSheet> menuPicker_;
};

}  // namespace vz
