#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/RGB.hpp"
#include "core/design/ZezizIdu.hpp"
#include "core/onboarding/NotchApps.hpp"

class QBoxLayout;

namespace vz {

class WindowButton;

// The notice that another app may open from the notch too: the notice's text beside an
// information symbol, then one small button per fix (its help as tooltip), in a row when the row
// fits the width, else in a column. A button calls `apply` with its fix. One container for
// assistive technology, "Another notch app is running", its children kept.
class NotchAppNoticeView final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double spacing = DesignTokens::ZezizIdu::Spacing::s;
    static constexpr double columnSpacing = 6;

    // `iconColor`: the symbol's colour; none: the secondary colour.
    NotchAppNoticeView(const NotchAppNotice& notice, std::optional<RGB> iconColor,
                       const DesignTokens::ZezizIdu::Colors& colors,
                       std::function<void(NotchAppFix)> apply, QWidget* parent = nullptr);

    const std::vector<WindowButton*>& buttons() const { return buttons_; }
    // Whether the buttons stand in a row (else in a column).
    bool buttonsInRow() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void arrange(int width);

    std::vector<WindowButton*> buttons_;
    QBoxLayout* buttonBox_ = nullptr;
};

}  // namespace vz
