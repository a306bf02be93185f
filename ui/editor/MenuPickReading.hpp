#pragma once

#include <QString>
#include <QWidget>

class QTimer;

namespace vz {

// The all-commands panel while the app's menus are read: a small spinning indicator over
// "Reading <app>'s menus…", centred; one text for assistive technology.
class MenuPickReading final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double indicatorSide = 16;
    static constexpr int spokes = 12;
    // One turn of the indicator, in seconds.
    static constexpr double turn = 1.0;

    MenuPickReading(const QString& text, QWidget* parent);

    const QString& text() const { return text_; }
    int phase() const { return phase_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QString text_;
    int phase_ = 0;
    QTimer* spin_;
};

}  // namespace vz
