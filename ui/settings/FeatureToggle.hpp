#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

namespace vz {

class SettingLabel;
class SettingsLabel;
class SettingsSwitch;

// One switch of a settings page with its label and help: the setting's label (title and info
// button) and, under it, every help line, 4 apart, leading; the switch at the trailing edge, on
// the label's first line. The info button holds the first help line (or the title when there is
// none) unless it is given a text of its own. While disabled, the label and the lines are dimmed
// and the switch shows its value but cannot be changed.
class FeatureToggle final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int spacing = 4;

    FeatureToggle(const QString& title, const QStringList& help, QWidget* parent = nullptr);
    FeatureToggle(const QString& title, const QString& info, const QStringList& help,
                  QWidget* parent = nullptr);

    SettingsSwitch* control() const { return switch_; }
    SettingLabel* label() const { return label_; }
    const std::vector<SettingsLabel*>& helpLines() const { return lines_; }

    // Shows the value without telling anyone (the page follows the model).
    void showValue(bool on);

  private:
    SettingLabel* label_;
    SettingsSwitch* switch_;
    std::vector<SettingsLabel*> lines_;
};

}  // namespace vz
