#pragma once

#include <QAbstractButton>
#include <string>

namespace vz {

// A borderless icon button of the settings window's toolbar (back, forward, the sidebar toggle):
// its symbol, 13 points, in the secondary colour, centred in a 28 × 24 face that takes the
// click anywhere; dimmed while disabled.
class SettingsToolButton final : public QAbstractButton {
    Q_OBJECT
  public:
    SettingsToolButton(std::string symbol, QWidget* parent = nullptr);

    const std::string& symbol() const { return symbol_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string symbol_;
};

}  // namespace vz
