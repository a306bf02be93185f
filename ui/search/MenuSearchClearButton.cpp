/*
 * A square clear button, sized from the layout's clear-symbol size and painted as a symbol in the
 * strip's secondary label colour.
 */
#include "ui/search/MenuSearchClearButton.hpp"

#include <QPainter>
#include <cmath>

#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/search/MenuSearchView.hpp"

namespace vz {

MenuSearchClearButton::MenuSearchClearButton(MenuSearchView* view)
    : QAbstractButton(view), view_(view) {
    // With no focus policy, clicking the button leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(QString::fromUtf8(MenuSearchView::clearTooltip));
    setAccessibleName(QString::fromUtf8(MenuSearchView::clearName));
}

QSize MenuSearchClearButton::sizeHint() const {
    // Rounded up, so a fractional symbol size never gives a button smaller than the symbol.
    const int side = static_cast<int>(std::ceil(MenuSearchView::Layout::clearSymbol));
    return QSize(side, side);
}

void MenuSearchClearButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The symbol is dimmed to 70% opacity while the button is held down.
    QtSymbols::paint(p, "xmark.circle.fill", QRectF(rect()),
                     QtColors::color(view_->stripPalette().secondaryLabel, isDown() ? 0.7 : 1));
}

}  // namespace vz
