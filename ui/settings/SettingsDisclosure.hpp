#pragma once

#include <QAbstractButton>
#include <QString>

namespace vz {

// The title of a disclosure group ("Why?", "How detection works", "Advanced"): a chevron that
// points right while closed and down while open, then the title, in the help type and the ink
// colour of the window look it stands in; a click or Space opens or closes it (checked is open).
// Open or closed it is drawn the same way over what lies behind it: never as a pressed button.
class SettingsDisclosure final : public QAbstractButton {
    Q_OBJECT
  public:
    explicit SettingsDisclosure(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vz
