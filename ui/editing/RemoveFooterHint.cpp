/*
 * Sizes and draws the footer's removal hint: the minus badge followed by the hint phrase, set in a
 * regular-weight copy of the hint type. sizeHint adds padding, badge, gap and text, and takes the
 * height as the largest of the footer minimum, the badge and the text line. paintEvent works out
 * that ideal width again so it can centre the group in whatever width it gets.
 */
#include "ui/editing/RemoveFooterHint.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/editing/RemoveBand.hpp"
#include "ui/editing/RemoveBadge.hpp"
#include "ui/strip/StripDrawing.hpp"
#include "ui/strip/StripText.hpp"

namespace vz {

namespace {

QFont hintFont() {
    DesignTokens::TypeToken token = RemoveBand::hintType;
    // Only the weight is overridden; the token's other fields stay as the hint type gives them.
    token.weight = DesignTokens::TypeToken::Weight::regular;
    return StripText::font(token);
}

}  // namespace

RemoveFooterHint::RemoveFooterHint(QWidget* parent) : StripWidget(parent) {
    setAccessibleName(QString::fromUtf8(RemoveBand::hint));
    setFocusPolicy(Qt::NoFocus);
}

QSize RemoveFooterHint::sizeHint() const {
    const QFontMetricsF metrics(hintFont());
    const QSizeF badge = RemoveBadge::badgeSize();
    const double width = 2 * RemoveBand::hintPaddingX + badge.width() + RemoveBand::footerSpacing +
                         std::ceil(metrics.horizontalAdvance(QString::fromUtf8(RemoveBand::hint)));
    const double height =
        std::max({RemoveBand::footerMinHeight, badge.height(), std::ceil(metrics.height())});
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(height));
}

void RemoveFooterHint::paintEvent(QPaintEvent*) {
    const StripPalette& palette = stripPalette();
    const RemoveBandLook look(palette, environment().appearance.reduceMotion);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QSize ideal = sizeHint();
    // Centres the ideal-width group and then steps past the left padding. Example: a width of 200,
    // an ideal of 160 and a padding of 12 give left = 32; a widget narrower than the ideal pushes
    // left below the padding.
    const double left = (width() - ideal.width()) / 2.0 + RemoveBand::hintPaddingX;
    const QSizeF badge = RemoveBadge::badgeSize();
    const double midY = height() / 2.0;
    RemoveBadge::paint(
        painter, QRectF(left, midY - badge.height() / 2, badge.width(), badge.height()), look);
    painter.setFont(hintFont());
    painter.setPen(StripDrawing::color(palette.label));
    const double textLeft = left + badge.width() + RemoveBand::footerSpacing;
    // The text box runs to the widget's right edge, so the right padding does not clip the text.
    painter.drawText(QRectF(textLeft, 0, width() - textLeft, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(RemoveBand::hint));
}

}  // namespace vz
