#pragma once

#include <QWidget>

namespace vz {

class InfoButton;
class SettingsLabel;

// The label of one setting on a page: its title, then an info button whose popover holds the
// help. Pages use it as the label of their switches, pickers and labelled rows.
class SettingLabel final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int spacing = 4;

    SettingLabel(const QString& title, const QString& help, QWidget* parent = nullptr);

    SettingsLabel* title() const { return title_; }
    InfoButton* info() const { return info_; }

  private:
    SettingsLabel* title_;
    InfoButton* info_;
};

}  // namespace vz
