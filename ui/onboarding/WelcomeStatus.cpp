/*
 * Lays out one centred status row: a stretch, an optional decorative mark, the text without
 * wrapping, and another stretch. StatusMark either paints a named symbol or, when it is given no
 * symbol, runs an endless animation and repaints a turning arc on each new value. The row's
 * accessible name is read back from the label after WelcomeText has set the text, so it matches
 * what is shown.
 */
#include "ui/onboarding/WelcomeStatus.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/onboarding/WelcomeText.hpp"

namespace vz {

namespace {

constexpr double markSide = 14;
constexpr int turnMilliseconds = 900;

// The symbol, or an arc that turns while the line waits; decorative.
class StatusMark final : public QWidget {
  public:
    StatusMark(std::optional<std::string> symbol, const RGB& color, QWidget* parent)
        : QWidget(parent), symbol_(std::move(symbol)), color_(color) {
        setFixedSize(static_cast<int>(markSide), static_cast<int>(markSide));
        if (!symbol_) {
            turn_.setStartValue(0.0);
            turn_.setEndValue(360.0);
            turn_.setDuration(turnMilliseconds);
            // A loop count of -1 repeats the animation forever, and each value change calls
            // update(), so the arc makes one full turn every 900 ms.
            turn_.setLoopCount(-1);
            connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
            turn_.start();
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRectF box(0, 0, markSide, markSide);
        if (symbol_) {
            QtSymbols::paint(p, *symbol_, box, QtColors::color(color_));
            return;
        }
        const double angle = turn_.currentValue().toDouble();
        p.setPen(QPen(QtColors::color(color_, 0.25), 2));
        p.drawEllipse(box.adjusted(1.5, 1.5, -1.5, -1.5));
        p.setPen(QPen(QtColors::color(color_), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock.
        // At angle 0 the arc starts at twelve o'clock, and the negative span runs 100 degrees
        // clockwise from there; at angle 90 it starts at three o'clock.
        p.drawArc(box.adjusted(1.5, 1.5, -1.5, -1.5), static_cast<int>((90 - angle) * 16),
                  -100 * 16);
    }

  private:
    std::optional<std::string> symbol_;
    RGB color_;
    QVariantAnimation turn_;
};

}  // namespace

WelcomeStatus::WelcomeStatus(std::optional<std::string> symbol, const RGB& symbolColor,
                             std::string_view text, const DesignTokens::TypeToken& type,
                             const RGB& textColor, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    // A symbol name that is present but empty means no mark at all; no symbol at all means the
    // spinner.
    if (!symbol_ || !symbol_->empty()) {
        row->addWidget(new StatusMark(symbol_, symbolColor, this), 0, Qt::AlignVCenter);
    }
    text_ = new WelcomeText(text, type, textColor, Qt::AlignLeading | Qt::AlignVCenter, this);
    text_->setWordWrap(false);
    row->addWidget(text_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    setAccessibleName(text_->text());
}

QString WelcomeStatus::text() const {
    return text_->text();
}

}  // namespace vz
