/*
 * Draws and drives a row's pin control on top of PanelButton. A plain click pins the stored result
 * for the app in front through the view's search state, while a left press on the right-hand
 * indicator strip pops up a new menu offering both scopes. The label switches between "Pinned" and
 * "Pin" by asking the view whether either scope holds the result. sizeHint and paintFace lay out
 * the same run of padding, symbol, label, spacing and chevron, so changing one without the other
 * puts the indicator out of line with its hit area.
 */
#include "ui/search/MenuSearchPinButton.hpp"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/search/MenuSearchView.hpp"

namespace vz {

namespace {

using SearchLayout = MenuSearchView::Layout;

}  // namespace

MenuSearchPinButton::MenuSearchPinButton(MenuSearchView* view, QWidget* parent)
    : PanelButton(view, parent), search_(view) {
    // The lambda reads result_ when the click happens, so a reused row pins whatever result
    // setResult last gave it.
    connect(this, &QAbstractButton::clicked, this,
            [this] { search_->state().pin(result_, PinScope::app); });
}

void MenuSearchPinButton::setResult(const SearchResult& result) {
    result_ = result;
    setAccessibleName(QStringLiteral("Pin ") + QtText::toQString(result_.title()));
    setText(title());
    updateGeometry();
    update();
}

QString MenuSearchPinButton::title() const {
    return search_->isPinned(result_) ? QStringLiteral("Pinned") : QStringLiteral("Pin");
}

QMenu* MenuSearchPinButton::makeMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    auto& state = search_->state();
    const auto& snapshot = state.snapshot().get();
    // The actions capture a copy of the result and a pointer to the state, not the button, so they
    // still pin the right result if the button is given another one before an action fires; the
    // state has to outlive the menu.
    const SearchResult result = result_;
    MenuSearchState* target = &state;

    QAction* forApp = menu->addAction(QtText::toQString("Pin for " + search_->appNameForPins()),
                                      [target, result] { target->pin(result, PinScope::app); });
    // Stays disabled when there is no snapshot, when the snapshot has no bundle ID, or when the
    // result is already pinned for the app, so the menu cannot add a duplicate app pin.
    forApp->setEnabled(snapshot && snapshot->bundleID && !state.isPinned(result, PinScope::app));

    QAction* everywhere = menu->addAction(QStringLiteral("Pin Everywhere"), [target, result] {
        target->pin(result, PinScope::global);
    });
    // Only a global pin disables this entry; an app pin alone leaves it enabled.
    everywhere->setEnabled(!state.isPinned(result, PinScope::global));
    return menu;
}

QSize MenuSearchPinButton::sizeHint() const {
    // The widths add up left to right. For example, with padding 8, symbol 12, spacing 4, label 30
    // and indicator 8, the width is 8*2+12+4+30+4+8 = 74, rounded up to whole pixels.
    const double width = SearchLayout::pinButtonPaddingH * 2 + SearchLayout::pinSymbol +
                         SearchLayout::pinButtonSpacing +
                         QtFonts::textWidth(title(), SearchLayout::pinLabel) +
                         SearchLayout::pinButtonSpacing + SearchLayout::pinIndicator;
    return QSize(static_cast<int>(std::ceil(width)),
                 static_cast<int>(SearchLayout::pinButtonHeight));
}

QRectF MenuSearchPinButton::indicatorRect() const {
    // Measured from the right edge, the strip covers the indicator, the right padding and half of
    // the gap before the chevron, so a press just left of the chevron still opens the menu.
    const double w = SearchLayout::pinIndicator + SearchLayout::pinButtonPaddingH +
                     SearchLayout::pinButtonSpacing / 2;
    return QRectF(width() - w, 0, w, height());
}

void MenuSearchPinButton::mousePressEvent(QMouseEvent* event) {
    // Any other press goes to QAbstractButton, so a left press outside the strip becomes an
    // ordinary click that pins for the app.
    if (event->button() == Qt::LeftButton && indicatorRect().contains(event->position())) {
        QMenu* menu = makeMenu(this);
        // A menu is made on every press, so WA_DeleteOnClose frees each one when it closes instead
        // of leaving them all until the button is destroyed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, height())));
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void MenuSearchPinButton::paintFace(QPainter& p, const StripPalette& colors) {
    const QString label = title();
    // The symbol is chosen from the same label that is drawn, so the filled or outline pin always
    // matches the text.
    const bool pinned = label == QStringLiteral("Pinned");
    const QColor ink = QtColors::color(colors.label);
    double x = SearchLayout::pinButtonPaddingH;
    const double mid = height() / 2.0;
    QtSymbols::paint(p, pinned ? "pin.fill" : "pin",
                     QRectF(x, mid - SearchLayout::pinSymbol / 2, SearchLayout::pinSymbol,
                            SearchLayout::pinSymbol),
                     ink);
    x += SearchLayout::pinSymbol + SearchLayout::pinButtonSpacing;
    p.setFont(QtFonts::font(SearchLayout::pinLabel));
    p.setPen(ink);
    const double labelWidth = QtFonts::textWidth(label, SearchLayout::pinLabel);
    // One extra pixel of width keeps the measured label from being clipped by rounding.
    p.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    x += labelWidth + SearchLayout::pinButtonSpacing;
    QtSymbols::paint(p, "chevron.down",
                     QRectF(x, mid - SearchLayout::pinIndicator / 2, SearchLayout::pinIndicator,
                            SearchLayout::pinIndicator),
                     QtColors::color(colors.secondaryLabel));
}

}  // namespace vz
