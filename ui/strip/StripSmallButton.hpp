#pragma once

#include <QAbstractButton>

#include "core/design/StripPalette.hpp"

namespace vz {

// A push button at the small control size, drawn with the strip palette: bordered (a face of the
// button fill with the border), or bordered prominent (filled with the accent, white title). It
// never takes keyboard focus: the strip does not.
class StripSmallButton final : public QAbstractButton {
    Q_OBJECT
  public:
    StripSmallButton(const QString& title, bool prominent, QWidget* parent = nullptr);

    bool prominent() const { return prominent_; }
    void setStripPalette(const StripPalette& palette);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The control's sizes, in points.
    static constexpr double controlHeight = 22;
    static constexpr double paddingH = 8;
    static constexpr double fontSize = 11;
    static constexpr double cornerRadius = 6;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QFont titleFont() const;

    bool prominent_;
    bool hovered_ = false;
    StripPalette palette_;
};

}  // namespace vz
