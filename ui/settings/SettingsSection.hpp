#pragma once

#include <QWidget>

namespace vz {

class SettingsCard;
class SettingsLabel;
class SettingsSectionHeader;

// One section of a settings page: its header, a card of rows, and a footer line in the help type
// and the secondary colour, inset 10 from the card's edges (none when the footer is empty); 8
// apart, leading-aligned; with no header the card comes first. Assistive technology reads it as one
// group named by its header.
class SettingsSection : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsSection(const QString& header, const QString& footer = QString(),
                             QWidget* parent = nullptr);

    SettingsSectionHeader* header() const { return header_; }
    SettingsCard* card() const { return card_; }
    SettingsLabel* footer() const { return footer_; }
    void setFooter(const QString& text);
    // Adds a row to the card.
    void addRow(QWidget* row);

  private:
    SettingsSectionHeader* header_;
    SettingsCard* card_;
    SettingsLabel* footer_;
};

}  // namespace vz
