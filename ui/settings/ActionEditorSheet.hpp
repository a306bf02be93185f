#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Published.hpp"
#include "core/base/PublishedView.hpp"
#include "core/settings/ActionEditor.hpp"
#include "ui/settings/AppChooserDialog.hpp"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace vz {

class HotKeyCenter;
class KeyboardLayout;
class KeystrokeRecorder;
class LocalKeyMonitor;
class ProcessEnvironment;
class SettingsLabel;
class SettingsPage;
class SettingsPushButton;
class SettingsRow;
class SettingsSection;
class SettingsSwitchRow;
class SettingsSymbolImage;
class SettingsWarningLine;

// The sheet in which one custom command is created or edited: name, symbol and kind; the kind's
// payload (a Shortcuts name, a link, an app, a script, or recorded keys with their warnings and
// the event-tap option); where it shows; whether it is on the strip; its time limit. It edits a
// private draft and stores nothing: Add or Save hands the cleaned command to `onDone`, Cancel
// and Escape hand none, and the presenter closes the sheet. The first problem of the draft
// stands in the footer and keeps Add or Save disabled. Main thread only.
class ActionEditorSheet final : public QDialog {
    Q_OBJECT

  public:
    static constexpr int sheetWidth = 480;
    static constexpr int sheetHeight = 560;

    struct Services {
        // Against which app paths are checked.
        const ProcessEnvironment& process;
        // What keys are recorded with: the program's key-downs, its hot keys (paused while
        // recording) and the key labels of the keyboard layout.
        LocalKeyMonitor& keys;
        HotKeyCenter& hotKeys;
        const KeyboardLayout& layout;
        // Whether a symbol of that name can be drawn.
        std::function<bool(std::string_view)> symbolExists;
        // The app chooser behind the app field's "Choose…"; none: no chooser is offered.
        AppChooserDialog::Choose chooseApp{};
        // Whether approvals can be kept (none while unknown), which the help of scripts and of
        // dangerous keys follows; absent: they are taken to be kept.
        std::optional<PublishedView<std::optional<bool>>> approvalsKept{};
    };

    ActionEditorSheet(ActionEditor editor, Services services, QWidget* parent = nullptr);
    ~ActionEditorSheet() override;

    // Receives the finished command, or none for Cancel.
    std::function<void(std::optional<CustomAction>)> onDone;

    const ActionEditor& editor() const { return editor_; }
    // The problem shown in the footer; none when Add or Save is enabled.
    std::optional<std::string> problem() const;
    bool isRecording() const;

    // The controls, for tests and assistive technology.
    QLineEdit* nameField() const { return name_; }
    QLineEdit* symbolField() const { return symbol_; }
    QComboBox* kindPicker() const { return kind_; }
    QLineEdit* payloadField() const { return payload_; }
    QPlainTextEdit* scriptEditor() const { return script_; }
    // The keys text shown now.
    SettingsLabel* keysText() const;
    SettingsPushButton* recordButton() const { return record_; }
    const std::vector<SettingsWarningLine*>& keyWarnings() const { return keyWarnings_; }
    QRadioButton* everyAppChoice() const { return everyApp_; }
    QRadioButton* oneAppChoice() const { return oneApp_; }
    QLineEdit* appIDField() const { return appID_; }
    SettingsSwitchRow* pinRow() const { return pinned_; }
    QSpinBox* timeoutStepper() const { return timeout_; }
    SettingsRow* timeoutRow() const { return timeoutRow_; }
    SettingsLabel* problemText() const { return problemText_; }
    SettingsPushButton* confirmButton() const { return confirm_; }
    SettingsPushButton* cancelButton() const { return cancel_; }
    QPushButton* chooseAppButton() const;
    SettingsSection* payloadSection() const { return payloadSection_; }

    // The record button: starts recording, or stops it while recording.
    void toggleRecording();
    // The "Choose…" button of the app field.
    void chooseApp();
    // Cancel and Escape.
    void reject() override;
    // Add or Save; nothing while the draft has a problem.
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildIdentity();
    void buildPayload();
    void buildPlacement();
    QWidget* buildFooter();
    // Shows the draft in every control (without moving the cursor of the field being typed in).
    void refresh();
    void finish(std::optional<CustomAction> result);
    bool approvalsKept() const;

    ActionEditor editor_;
    Services services_;
    std::unique_ptr<KeystrokeRecorder> recorder_;
    Subscription recordingSink_;
    Subscription keepingSink_;
    bool finished_ = false;
    bool refreshing_ = false;

    SettingsPage* page_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* symbol_ = nullptr;
    SettingsSymbolImage* symbolPreview_ = nullptr;
    QToolButton* commonSymbols_ = nullptr;
    QComboBox* kind_ = nullptr;
    SettingsSection* payloadSection_ = nullptr;
    SettingsRow* payloadRow_ = nullptr;
    SettingsLabel* payloadLabel_ = nullptr;
    QLineEdit* payload_ = nullptr;
    SettingsPushButton* chooseApp_ = nullptr;
    QWidget* scriptBox_ = nullptr;
    QPlainTextEdit* script_ = nullptr;
    SettingsRow* keysRow_ = nullptr;
    SettingsLabel* keysText_ = nullptr;
    SettingsLabel* keysNone_ = nullptr;
    SettingsPushButton* record_ = nullptr;
    std::vector<SettingsWarningLine*> keyWarnings_;
    QRadioButton* everyApp_ = nullptr;
    QRadioButton* oneApp_ = nullptr;
    SettingsRow* appIDRow_ = nullptr;
    QLineEdit* appID_ = nullptr;
    SettingsSwitchRow* pinned_ = nullptr;
    SettingsRow* timeoutRow_ = nullptr;
    QSpinBox* timeout_ = nullptr;
    SettingsLabel* problemText_ = nullptr;
    QWidget* problemLine_ = nullptr;
    SettingsPushButton* cancel_ = nullptr;
    SettingsPushButton* confirm_ = nullptr;
};

}  // namespace vz
