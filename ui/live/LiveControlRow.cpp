/*
 * Lays out and paints one live-control row: the kind's symbol and the elided title on the left,
 * the content widget in the middle width, and the close chip at the right end. `setTitle` works
 * out the drawn title, fixes the row to `sizeHint`, lays it out and repaints it. `resizeEvent`
 * runs `layOut` again, and `paintEvent` uses `titleWidth`, so the painted title and the content's
 * left edge come from the same number.
 */
#include "ui/live/LiveControlRow.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/live/LiveControlMetrics.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/live/LiveText.hpp"
#include "ui/live/StripIconChip.hpp"

namespace vz {

namespace {

using Metrics = LiveControlMetrics;

// The title's symbol, at the size of its 13-point text, and the gap after it.
constexpr double titleSymbol = 15;
constexpr double titleSymbolGap = 6;
// The widest title the row draws ("Now Playing" and the players' usual names fit).
constexpr double longestTitle = 120;

// The same font is used to measure in `setTitle` and `titleWidth` and to draw in `paintEvent`, so
// the elided text fits where it is drawn.
QFont titleFont() {
    return QtFonts::font(DesignTokens::Typography::stripLabel);
}

}  // namespace

LiveControlRow::LiveControlRow(LiveControlKind kind, std::optional<std::string> title,
                               QWidget* content, QWidget* parent)
    : QWidget(parent), kind_(kind), content_(content) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    if (content_ != nullptr) {
        content_->setParent(this);
        content_->show();
    }
    // The chip's name uses the kind's title, so a custom title never changes it.
    close_ = new StripIconChip("xmark", "Close " + kind_.title(), this);
    connect(close_, &QAbstractButton::clicked, this, &LiveControlRow::closeRequested);
    setTitle(std::move(title));
    LivePaletted::apply(this, stripPalette());
}

void LiveControlRow::setTitle(std::optional<std::string> title) {
    // With no title given, the kind's title is used and stored.
    title_ = title.value_or(kind_.title());
    // A player's own name may be long: the row shows its start and leaves the control its room.
    const QString line = DisplayText::line(title_);
    shownTitle_ = DisplayText::elided(line, QFontMetricsF(titleFont()), longestTitle);
    setAccessibleName(line);
    // The size comes from the kind and `LiveText::measure`, not from the title, so a longer title
    // never widens the row.
    setFixedSize(sizeHint());
    layOut();
    update();
}

// Symbol 15 + gap 6 + the title's advance rounded up; an advance of 80.3 gives 102. Rounding up
// keeps a fractional last glyph from being clipped.
double LiveControlRow::titleWidth() const {
    return titleSymbol + titleSymbolGap +
           std::ceil(QFontMetricsF(titleFont()).horizontalAdvance(shownTitle_));
}

QSize LiveControlRow::sizeHint() const {
    return {static_cast<int>(std::lround(Metrics::rowWidthFor(kind_, LiveText::measure()))),
            static_cast<int>(Metrics::rowHeight)};
}

void LiveControlRow::resizeEvent(QResizeEvent*) {
    layOut();
}

void LiveControlRow::layOut() {
    const double left = Metrics::rowPadding + titleWidth() + Metrics::rowSpacing;
    // The chip is placed from the right edge and centred vertically; the content then gets
    // whatever lies between the title and the chip.
    const double closeLeft = width() - Metrics::rowPadding - StripIconChip::chipWidth;
    close_->move(static_cast<int>(std::lround(closeLeft)),
                 (height() - StripIconChip::chipHeight) / 2);
    if (content_ != nullptr) {
        // The content's width is the span from after the title to one spacing before the chip. It
        // is clamped at 0 so that a row too narrow for both never gets a negative width.
        const double contentWidth = std::max(0.0, closeLeft - Metrics::rowSpacing - left);
        content_->setGeometry(static_cast<int>(std::lround(left)), 0,
                              static_cast<int>(std::lround(contentWidth)), height());
    }
}

void LiveControlRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = QtColors::color(stripPalette().label);
    const double x = Metrics::rowPadding;
    QtSymbols::paint(painter, kind_.systemImage(),
                     QRectF(x, (height() - titleSymbol) / 2, titleSymbol, titleSymbol), color);
    painter.setFont(titleFont());
    painter.setPen(color);
    const double textLeft = x + titleSymbol + titleSymbolGap;
    // The text rectangle is `titleWidth` wide, a little more than the text needs, so the drawn
    // title is not clipped.
    painter.drawText(QRectF(textLeft, 0, titleWidth(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     shownTitle_);
}

}  // namespace vz
