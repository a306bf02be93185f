#pragma once

#include <QLabel>
#include <string_view>

#include "core/design/RGB.hpp"
#include "core/design/TypeToken.hpp"

namespace vz {

// A text of the welcome window in one type token and one colour, wrapping onto as many lines as
// it needs (never cut); centred unless told otherwise. Key combinations in it are written as this
// desktop writes them.
class WelcomeText final : public QLabel {
    Q_OBJECT
  public:
    WelcomeText(std::string_view text, const DesignTokens::TypeToken& type, const RGB& color,
                Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop,
                QWidget* parent = nullptr);

    void setColor(const RGB& color);
    void setText(std::string_view text);
    const RGB& color() const { return color_; }

  private:
    RGB color_;
};

}  // namespace vz
