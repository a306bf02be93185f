#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "core/design/RGB.hpp"
#include "core/design/TypeToken.hpp"

namespace vz {

class WelcomeText;

// A centred status line: a symbol or a small spinning wait mark, then a text. One element for
// assistive technology, named by its text.
class WelcomeStatus final : public QWidget {
    Q_OBJECT
  public:
    // `symbol`: the symbol drawn before the text (an empty name: none); none: a spinner.
    WelcomeStatus(std::optional<std::string> symbol, const RGB& symbolColor, std::string_view text,
                  const DesignTokens::TypeToken& type, const RGB& textColor,
                  QWidget* parent = nullptr);

    bool spins() const { return !symbol_.has_value(); }
    QString text() const;

  private:
    std::optional<std::string> symbol_;
    WelcomeText* text_;
};

}  // namespace vz
