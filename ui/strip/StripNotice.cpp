/*
 * Lays out and paints the notice line: the text wrapped to `maxLines`, a warning glyph sized from
 * the caption font's ascent and, with an action, a child `StripSmallButton` after the text.
 * `relayout` wraps the text, fixes the widget to `sizeHint` and then places the button, and
 * `sizeHint` and painting both read `lines_`, so the constructor and `environmentChanged` call it
 * first. Content is centred in the height above `paddingBottom`.
 */
#include "ui/strip/StripNotice.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/StripDrawing.hpp"
#include "ui/strip/StripSmallButton.hpp"
#include "ui/strip/StripStateMetrics.hpp"

namespace vz {

namespace {

QFont noticeFont() {
    return StripText::font(DesignTokens::Typography::stripCaption);
}

constexpr const char* warningSymbol = "exclamationmark.triangle.fill";

}  // namespace

StripNotice::StripNotice(const std::string& text, std::optional<StripNoticeAction> action,
                         QWidget* parent)
    : StripWidget(parent),
      text_(DisplayText::line(KeyNames::text(text))),
      action_(std::move(action)) {
    setAccessibleName(text_);
    // Without an action, `button_` stays null, and every later use checks for that.
    if (action_) {
        button_ = new StripSmallButton(QtText::toQString(action_->title), false, this);
        button_->setAccessibleName(button_->text());
        connect(button_, &QAbstractButton::clicked, this, [this] {
            // An action with an empty `run` makes the click do nothing.
            if (action_ && action_->run) {
                action_->run();
            }
        });
    }
    relayout();
}

void StripNotice::environmentChanged() {
    if (button_ != nullptr) {
        button_->setStripPalette(stripPalette());
    }
    relayout();
}

double StripNotice::glyphSide() const {
    // The glyph side follows the font's ascent, rounded, so the symbol scales with the caption
    // text.
    return std::round(QFontMetricsF(noticeFont()).ascent());
}

double StripNotice::textWidth() const {
    return std::ceil(StripDrawing::widest(lines_, noticeFont()));
}

void StripNotice::relayout() {
    lines_ = DisplayText::wrapped(text_, noticeFont(), StripStateMetrics::textWidth, maxLines);
    const QSize size = sizeHint();
    setFixedSize(size);
    if (button_ != nullptr) {
        button_->setStripPalette(stripPalette());
        const QSize b = button_->sizeHint();
        // The button starts one gap after the text; `sizeHint` adds `paddingH` after the button,
        // so that much space is left at the right.
        const double x = paddingH + glyphSide() + spacing + textWidth() + spacing;
        const double content = size.height() - paddingBottom;
        // The button is centred vertically in the content height, excluding the bottom padding.
        button_->setGeometry(static_cast<int>(x),
                             static_cast<int>(std::round((content - b.height()) / 2)), b.width(),
                             b.height());
    }
}

QSize StripNotice::sizeHint() const {
    const QFontMetricsF metrics(noticeFont());
    double width = paddingH + glyphSide() + spacing + textWidth() + paddingH;
    // Empty text still gets one line's height.
    double height = metrics.height() * static_cast<double>(std::max<qsizetype>(lines_.size(), 1));
    if (button_ != nullptr) {
        const QSize b = button_->sizeHint();
        width += spacing + b.width();
        // A button taller than the text makes the whole notice taller.
        height = std::max(height, static_cast<double>(b.height()));
    }
    return QSize(static_cast<int>(std::ceil(width)),
                 static_cast<int>(std::ceil(height + paddingBottom)));
}

void StripNotice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QFont font = noticeFont();
    const double lineHeight = QFontMetricsF(font).height();
    const double content = height() - paddingBottom;
    const double mid = content / 2;
    const double glyph = glyphSide();
    QtSymbols::paint(p, warningSymbol, QRectF(paddingH, mid - glyph / 2, glyph, glyph),
                     StripDrawing::color(stripPalette().warning));
    // The first line starts half the block's height above the content's middle, centring all lines
    // together.
    double y = mid - lineHeight * static_cast<double>(lines_.size()) / 2;
    const double left = paddingH + glyph + spacing;
    p.setFont(font);
    p.setPen(StripDrawing::color(stripPalette().secondaryLabel));
    for (const QString& line : lines_) {
        p.drawText(QRectF(left, y, textWidth() + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   line);
        y += lineHeight;
    }
}

}  // namespace vz
