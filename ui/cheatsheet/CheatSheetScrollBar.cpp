/*
 * A vertical scroll bar that keeps QScrollBar's behaviour and geometry but paints only a slim
 * rounded thumb in the sheet's palette, with no track or arrows. The view tracks it so pointer
 * moves over it still reach the state.
 */
#include "ui/cheatsheet/CheatSheetScrollBar.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "ui/cheatsheet/CheatSheetView.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

using L = CheatSheetView::Layout;

}  // namespace

CheatSheetScrollBar::CheatSheetScrollBar(CheatSheetView* view)
    : QScrollBar(Qt::Vertical), view_(view) {
    // Not opaque, so the sheet's surface shows around the thumb.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    view_->track(this);
}

QSize CheatSheetScrollBar::sizeHint() const {
    return QSize(static_cast<int>(L::scrollBarWidth), QScrollBar::sizeHint().height());
}

void CheatSheetScrollBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The thumb where the style puts it, so that dragging and paging act where it is drawn.
    const QRectF slider =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // Centres the thumb across the bar. A 10-point bar and a 6-point thumb leave 2 points on each
    // side.
    const double inset = (width() - L::scrollThumbWidth) / 2;
    // The thumb is 2 points shorter at each end than the style's slider, and its height is clamped
    // at zero for a slider under 4 points tall.
    const QRectF thumb(inset, slider.top() + 2, L::scrollThumbWidth,
                       std::max(0.0, slider.height() - 4));
    QPainterPath shape;
    shape.addRoundedRect(thumb, L::scrollThumbWidth / 2, L::scrollThumbWidth / 2);
    // The thumb is drawn stronger while it is being dragged.
    p.fillPath(shape,
               QtColors::color(view_->stripPalette().secondaryLabel, isSliderDown() ? 0.55 : 0.35));
}

}  // namespace vz
