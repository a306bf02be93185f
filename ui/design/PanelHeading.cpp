/*
 * Paints a heading as one line in the view's secondary label colour, shortened at its end to the
 * width left between the horizontal insets. The text box starts at the top inset and is one line
 * high, so preferredHeight (the line plus the top and bottom insets) fits it exactly. setText also
 * names the widget for assistive technology.
 */
#include "ui/design/PanelHeading.hpp"

#include <QPainter>

#include "ui/base/DisplayText.hpp"
#include "ui/design/PanelView.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

PanelHeading::PanelHeading(PanelView* view, Insets insets, QWidget* parent)
    : QWidget(parent), view_(view), insets_(insets) {}

void PanelHeading::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text_);
    update();
}

double PanelHeading::preferredHeight() const {
    return insets_.top + QtFonts::lineHeight(font) + insets_.bottom;
}

void PanelHeading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFont qfont = QtFonts::font(font);
    p.setFont(qfont);
    p.setPen(QtColors::color(view_->stripPalette().secondaryLabel));
    const double width = QWidget::width() - 2 * insets_.horizontal;
    p.drawText(QRectF(insets_.horizontal, insets_.top, width, QtFonts::lineHeight(font)),
               Qt::AlignLeft | Qt::AlignVCenter,
               DisplayText::elided(text_, QFontMetricsF(qfont), width));
}

}  // namespace vz
