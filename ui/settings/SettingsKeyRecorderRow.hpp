#pragma once

#include <QWidget>

#include "core/base/Subscription.hpp"
#include "ui/settings/SettingsKeyRecorder.hpp"

namespace vz {

class SettingsRow;
class SettingsWarningLine;

// A labelled row with a key recorder, and under it the recorder's warning for that slot or
// command while there is one (4 apart).
class SettingsKeyRecorderRow : public QWidget {
    Q_OBJECT
  public:
    SettingsKeyRecorderRow(const QString& label, ShortcutSettings& settings, StripModel& model,
                           SettingsKeyRecorder::Target target, QWidget* parent = nullptr);

    SettingsRow* row() const { return row_; }
    SettingsKeyRecorder* recorder() const { return recorder_; }
    SettingsWarningLine* warning() const { return warning_; }

  private:
    void refresh();

    ShortcutSettings& settings_;
    SettingsKeyRecorder::Target target_;
    SettingsKeyRecorder* recorder_;
    SettingsRow* row_;
    SettingsWarningLine* warning_;
    Subscription slotWarnings_;
    Subscription buttonWarnings_;
};

}  // namespace vz
