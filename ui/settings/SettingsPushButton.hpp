#pragma once

#include <QPushButton>
#include <QString>

namespace vz {

// The push button of the system's windows: prominent (the accent colour filled, for the action
// a window offers first) or plain (the surface colour with a line). It takes its colours from
// the window look of the view it stands in, is dimmed while disabled and shows a focus ring
// while it has the keyboard focus.
class SettingsPushButton final : public QPushButton {
    Q_OBJECT
  public:
    static constexpr double radius = 6;
    static constexpr double height = 24;
    static constexpr double paddingH = 12;
    static constexpr double minimumWidth = 64;
    static constexpr double disabledOpacity = 0.4;

    SettingsPushButton(const QString& title, bool prominent, QWidget* parent = nullptr);

    bool isProminent() const { return prominent_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool prominent_;
};

}  // namespace vz
