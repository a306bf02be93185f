#pragma once

#include <QWidget>
#include <string>
#include <string_view>

#include "core/design/RGB.hpp"
#include "core/design/TypeToken.hpp"

namespace vz {

class WelcomeText;

// A line with an icon: the symbol, 20 points wide in its own colour (decorative), beside a text
// that wraps. The tips of the starter page and the privacy lines of the access page.
class WelcomeTip final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double iconWidth = 20;
    static constexpr double iconSpacing = 8;

    WelcomeTip(std::string symbol, const RGB& iconColor, std::string_view text,
               const DesignTokens::TypeToken& type, const RGB& textColor,
               QWidget* parent = nullptr);

    const std::string& symbol() const { return symbol_; }
    WelcomeText* text() const { return text_; }

  private:
    std::string symbol_;
    WelcomeText* text_;
};

}  // namespace vz
