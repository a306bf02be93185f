#pragma once

#include <QAbstractButton>

#include "core/design/ZezizIdu.hpp"

namespace vz {

// A push button of the windows' design language, drawn in the window palette: bordered (the
// surface with a line around it), prominent (filled with the accent; the primary action) or
// borderless (the title alone, in the accent). A default button is the one Return presses; the
// window that holds it decides when Return reaches it.
class WindowButton final : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Style { bordered, prominent, borderless };

    static constexpr double height = 28;
    static constexpr double paddingH = 14;
    static constexpr double radius = 8;
    static constexpr double smallHeight = 22;
    static constexpr double smallPaddingH = 10;
    // The opacity of a disabled button.
    static constexpr double disabledOpacity = 0.45;

    WindowButton(const QString& title, Style style, QWidget* parent = nullptr);

    Style style() const { return style_; }
    void setStyle(Style style);
    void setColors(const DesignTokens::ZezizIdu::Colors& colors);
    // The compact size of small controls.
    void setSmall(bool small);
    void setDefault(bool isDefault) { default_ = isDefault; }
    bool isDefault() const { return default_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The text colour that reads best on a fill: white or the light palette's ink.
    static RGB textOn(const RGB& fill);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QFont titleFont() const;

    Style style_;
    bool small_ = false;
    bool default_ = false;
    bool hovered_ = false;
    DesignTokens::ZezizIdu::Colors colors_ = DesignTokens::ZezizIdu::Colors::light();
};

}  // namespace vz
