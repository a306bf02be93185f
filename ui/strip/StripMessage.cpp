/*
 * Builds and paints the message widget. The constructor prepares the text once, and `relayout`
 * wraps it into at most `maxLines` lines and fixes the widget to the size those lines need, both
 * at construction and on each environment change. With `progress` set, a `QTimer` runs only while
 * the widget is shown and moves `spinStep_` through the twelve spoke positions, repainting each
 * step. Painting puts the glyph (spinner or symbol) at the left and the text block to its right,
 * each centred on the widget's height.
 */
#include "ui/strip/StripMessage.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/panel/StripMetrics.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/StripDrawing.hpp"
#include "ui/strip/StripStateMetrics.hpp"

namespace vz {

namespace {

QFont messageFont() {
    return StripText::font(DesignTokens::Typography::stripMessage);
}

// The spinner's twelve spokes, the newest brightest.
constexpr int spokes = 12;
constexpr int spinInterval = 80;  // milliseconds a step

}  // namespace

StripMessage::StripMessage(const std::string& text, const std::string& systemImage, bool progress,
                           QWidget* parent)
    : StripWidget(parent),
      text_(DisplayText::line(KeyNames::text(text))),
      systemImage_(systemImage),
      progress_(progress) {
    setAccessibleName(text_);
    spin_.setInterval(spinInterval);
    connect(&spin_, &QTimer::timeout, this, [this] {
        // The step wraps modulo `spokes`, so it stays in 0..11; `update` only schedules a repaint.
        spinStep_ = (spinStep_ + 1) % spokes;
        update();
    });
    // The lines must be wrapped before the first `sizeHint`, which measures them.
    relayout();
}

void StripMessage::environmentChanged() {
    // Fonts can change with the environment, so the text is wrapped again and the size fixed anew.
    relayout();
}

void StripMessage::relayout() {
    lines_ = DisplayText::wrapped(text_, messageFont(), StripStateMetrics::textWidth, maxLines);
    setFixedSize(sizeHint());
}

QSize StripMessage::sizeHint() const {
    const QFont font = messageFont();
    const double textWidth = std::ceil(StripDrawing::widest(lines_, font));
    // Padding on both sides, the glyph, the gap and the widest line rounded up; e.g. a spinner
    // with a 100-wide line gives 2*10 + 12 + 6 + 100 = 138.
    const double width = 2 * paddingH + glyphSide() + spacing + textWidth;
    const double textHeight = QFontMetricsF(font).height() * static_cast<double>(lines_.size());
    // The message is never shorter than a key, and grows when two lines need more height.
    const double height = std::max(StripMetrics::buttonHeight, std::ceil(textHeight));
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(height));
}

void StripMessage::showEvent(QShowEvent* event) {
    // The timer runs only while the widget is visible; `hideEvent` stops it again.
    if (progress_) {
        spin_.start();
    }
    StripWidget::showEvent(event);
}

void StripMessage::hideEvent(QHideEvent* event) {
    spin_.stop();
    StripWidget::hideEvent(event);
}

void StripMessage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor color = StripDrawing::color(stripPalette().secondaryLabel);
    const double mid = height() / 2.0;
    const double side = glyphSide();
    const QRectF glyph(paddingH, mid - side / 2, side, side);
    if (progress_) {
        const QPointF centre = glyph.center();
        const double outer = side / 2;
        // Spokes run from 45% of the radius to the edge, so the centre stays empty.
        const double inner = outer * 0.45;
        for (int i = 0; i < spokes; ++i) {
            // The age is how many steps spoke i lags the current step; e.g. step 3 and spoke 1
            // give (3 - 1 + 12) % 12 = 2, and the current spoke has age 0.
            const int age = (spinStep_ - i + spokes) % spokes;
            QColor spoke = color;
            // Opacity falls linearly with age, from full at age 0 to a quarter at age 11 (1 - 0.75
            // * 11 / 11).
            spoke.setAlphaF(color.alphaF() * (1.0 - 0.75 * age / (spokes - 1.0)));
            QPen pen(spoke, side / 8, Qt::SolidLine, Qt::RoundCap);
            p.setPen(pen);
            // The angle runs clockwise from the top: x uses sin and y subtracts cos because y
            // grows downward, so i = 3 points right.
            const double angle = 2 * M_PI * i / spokes;
            p.drawLine(
                QPointF(centre.x() + inner * std::sin(angle), centre.y() - inner * std::cos(angle)),
                QPointF(centre.x() + outer * std::sin(angle),
                        centre.y() - outer * std::cos(angle)));
        }
    } else {
        QtSymbols::paint(p, systemImage_, glyph, color);
    }
    const QFont font = messageFont();
    const double lineHeight = QFontMetricsF(font).height();
    // The first line starts half the block's height above the middle, centring all lines together.
    double y = mid - lineHeight * static_cast<double>(lines_.size()) / 2;
    const double left = paddingH + side + spacing;
    p.setFont(font);
    p.setPen(color);
    for (const QString& line : lines_) {
        p.drawText(QRectF(left, y, width() - left, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   line);
        y += lineHeight;
    }
}

}  // namespace vz
