/*
 * Draws a symbol followed by one line of caption text, converted through KeyNames once at
 * construction. The size is fixed from the font metrics, and paintEvent uses the same line height
 * and spacing so the text fills the rest.
 */
#include "ui/strip/StripCaption.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/StripDrawing.hpp"

namespace vz {

namespace {

QFont captionFont() {
    return StripText::font(DesignTokens::Typography::stripCaption);
}

}  // namespace

StripCaption::StripCaption(const std::string& text, const std::string& systemImage, QWidget* parent)
    : StripWidget(parent),
      text_(QtText::toQString(KeyNames::text(text))),
      systemImage_(systemImage) {
    setAccessibleName(text_);
    setFixedSize(sizeHint());
}

QSize StripCaption::sizeHint() const {
    const QFontMetricsF metrics(captionFont());
    // The line height, rounded up, also serves as the symbol's square width, so the text starts
    // one line height plus the spacing from the left.
    const double glyph = std::ceil(metrics.height());
    const double width = glyph + spacing + std::ceil(metrics.horizontalAdvance(text_));
    // The bottom padding adds only to the height.
    return QSize(static_cast<int>(width), static_cast<int>(glyph + paddingBottom));
}

void StripCaption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QFont font = captionFont();
    const QFontMetricsF metrics(font);
    const double line = std::ceil(metrics.height());
    const QColor color = StripDrawing::color(stripPalette().secondaryLabel);
    // The symbol is sized to the font's ascent and centred vertically in the line box.
    const double glyph = std::round(metrics.ascent());
    QtSymbols::paint(p, systemImage_, QRectF(0, (line - glyph) / 2, glyph, glyph), color);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(line + spacing, 0, width() - line - spacing, line),
               Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace vz
