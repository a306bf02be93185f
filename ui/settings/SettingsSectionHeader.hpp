#pragma once

#include <QWidget>

class QHBoxLayout;

namespace vz {

class SettingsLabel;

// The header of a settings section: its title in the window's title type and ink colour, inset
// 10 from the card's edges, read as a heading. A header may hold more than its title (a button at
// its trailing edge).
class SettingsSectionHeader : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsSectionHeader(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    // Puts a control at the trailing edge, after flexible space.
    void addTrailing(QWidget* control);

  private:
    SettingsLabel* title_;
    QHBoxLayout* layout_;
};

}  // namespace vz
