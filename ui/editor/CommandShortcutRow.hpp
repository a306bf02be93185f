#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/base/Signal.hpp"
#include "core/editing/EditorItem.hpp"
#include "core/hotkeys/ButtonHotKey.hpp"

class QToolButton;

namespace vz {

class SettingsLabel;
class SettingsPushButton;
class SettingsRow;
class SettingsWarningLine;
class ShortcutSettings;
class StripEditorController;
class StripModel;

// The "Keyboard shortcut" row of the strip editor's inspector: a hot key of the selected
// command's own, which runs it even while the strip is closed. An unfinished command shows
// "Finish the command first"; a finished one the record button (the key as this desktop writes
// it, "Record Shortcut…", or "Type a shortcut…" on the accent colour while recording), the clear
// button while it has a key, the recorder's warning for it and how many of the 32 keys are used.
// The recording itself is the window's recorder's; the row only starts, ends and shows it.
class CommandShortcutRow final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int recordWidth = 110;

    CommandShortcutRow(StripEditorController& controller, ShortcutSettings& shortcuts,
                       StripModel& model, QWidget* parent = nullptr);

    // The place whose key the row shows; none hides every control but the not-ready text.
    void setItem(const std::optional<EditorItem>& item);

    // The target of the shown place's key; none while it cannot take one.
    const std::optional<ButtonTarget>& target() const { return target_; }
    SettingsLabel* notReadyText() const { return notReady_; }
    // The record button shown now (tinted while recording).
    SettingsPushButton* recordButton() const;
    QToolButton* clearButton() const { return clear_; }
    SettingsWarningLine* warning() const { return warning_; }
    SettingsLabel* note() const { return note_; }

    // The record and clear buttons.
    void toggleRecording();
    void clearKey();

  private:
    void refresh();

    StripEditorController& controller_;
    ShortcutSettings& shortcuts_;
    StripModel& model_;
    std::optional<EditorItem> item_;
    std::optional<ButtonTarget> target_;
    SettingsLabel* notReady_;
    QWidget* controls_;
    SettingsPushButton* record_;
    SettingsPushButton* recordingFace_;
    QToolButton* clear_;
    SettingsWarningLine* warning_;
    SettingsLabel* note_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
