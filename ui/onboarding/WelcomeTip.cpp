/*
 * Builds a row with a fixed-width icon column and wrapping text beside it. TipIcon takes its line
 * height from the text's type token, so its symbol, at most 16 wide, stays centred on the text's
 * first line however many lines the text wraps to. The text takes all remaining width through its
 * stretch factor of 1.
 */
#include "ui/onboarding/WelcomeTip.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/onboarding/WelcomeText.hpp"

namespace vz {

namespace {

// The icon column: the symbol centred on the text's first line.
class TipIcon final : public QWidget {
  public:
    TipIcon(std::string symbol, const RGB& color, double lineHeight, QWidget* parent)
        : QWidget(parent), symbol_(std::move(symbol)), color_(color), lineHeight_(lineHeight) {
        setFixedWidth(static_cast<int>(WelcomeTip::iconWidth));
        setMinimumHeight(static_cast<int>(lineHeight));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const double side = std::min(16.0, lineHeight_);
        // Example: with a line height of 20, the side is 16 and the symbol sits 2 from the top and
        // 2 from each side of the 20-wide column. With a line height of 12, the side shrinks to
        // 12.
        const QRectF box((width() - side) / 2, (lineHeight_ - side) / 2, side, side);
        QtSymbols::paint(p, symbol_, box, QtColors::color(color_));
    }

  private:
    std::string symbol_;
    RGB color_;
    double lineHeight_;
};

}  // namespace

WelcomeTip::WelcomeTip(std::string symbol, const RGB& iconColor, std::string_view text,
                       const DesignTokens::TypeToken& type, const RGB& textColor, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(iconSpacing));
    auto* icon = new TipIcon(symbol_, iconColor, QtFonts::lineHeight(type), this);
    text_ = new WelcomeText(text, type, textColor, Qt::AlignLeading | Qt::AlignTop, this);
    // Aligning the icon to the top keeps it on the first line instead of centred on a tall wrapped
    // text.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
    setAccessibleName(text_->text());
}

}  // namespace vz
