#pragma once

#include <QWidget>

namespace vz {

class SettingsLabel;
class SettingsSwitch;

// A switch with its label: the label at the leading edge (2 lower than the switch's top, so
// that its first line meets the switch), the switch at the trailing edge, top-aligned, 12 apart
// at the least. The label names the switch for assistive technology and is drawn at half opacity
// while the row is disabled. Every on/off setting of a page is one of these.
class SettingsSwitchRow : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsSwitchRow(const QString& label, QWidget* parent = nullptr);

    SettingsSwitch* control() const { return switch_; }
    SettingsLabel* label() const { return label_; }
    double labelOpacity() const;

  private:
    SettingsLabel* label_;
    SettingsSwitch* switch_;
};

}  // namespace vz
