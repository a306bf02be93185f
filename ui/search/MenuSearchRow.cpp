/*
 * Shows one search result on top of PanelRow. setResult stores the result and its index, passes
 * the result to the row's pin button, and refreshes. Selection is not stored in the row: it
 * compares the state's selected index with its own, so a reused row follows the state without
 * extra bookkeeping. refresh shows the pin button only while the row is selected or hovered, and
 * places it flush right and vertically centred. paintEvent splits the width right to left into the
 * pin column, the shortcut column and the titles, and draws a filled pin mark only where the
 * hidden button would sit.
 */
#include "ui/search/MenuSearchRow.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/search/MenuSearchPinButton.hpp"
#include "ui/search/MenuSearchView.hpp"

namespace vz {

namespace {

using SearchLayout = MenuSearchView::Layout;

}  // namespace

MenuSearchRow::MenuSearchRow(MenuSearchView* view, QWidget* parent)
    : PanelRow(view,
               {.insetH = SearchLayout::rowInsetH,
                .cornerRadius = SearchLayout::rowCornerRadius,
                .titleSpacing = SearchLayout::titleSpacing,
                .hoverOpacity = SearchLayout::hoverOpacity},
               parent),
      search_(view),
      pin_(new MenuSearchPinButton(view, this)) {
    // The button stays hidden until refresh decides; setResult and resizeEvent both call refresh.
    pin_->hide();
}

void MenuSearchRow::setResult(const SearchResult& result, int index) {
    result_ = result;
    index_ = index;
    setId(result_.id());
    // The button gets the result before refresh, so its title and size are current when it is
    // placed.
    pin_->setResult(result_);
    refresh();
}

bool MenuSearchRow::isSelected() const {
    return search_->state().selection().get() == index_;
}

bool MenuSearchRow::isPinned() const {
    return search_->isPinned(result_);
}

void MenuSearchRow::pin(PinScope scope) {
    search_->state().pin(result_, scope);
}

QString MenuSearchRow::pinForAppActionName() const {
    return QtText::toQString("Pin for " + search_->appNameForPins());
}

QString MenuSearchRow::pinEverywhereActionName() {
    return QStringLiteral("Pin Everywhere");
}

void MenuSearchRow::refresh() {
    // The title is read again here because a pin made since setResult can turn "Pin" into
    // "Pinned", which also changes the width sizeHint reports.
    pin_->setText(pin_->title());
    pin_->setVisible(isSelected() || isHovered());
    const QSize size = pin_->sizeHint();
    // Right-aligned inside the inset. For example, with row width 400, inset 10 and button width
    // 74, x = 400 - 10 - 74 = 316.
    pin_->setGeometry(
        static_cast<int>(std::round(width() - SearchLayout::rowInsetH - size.width())),
        static_cast<int>(std::round((height() - size.height()) / 2.0)), size.width(),
        size.height());
    update();
}

double MenuSearchRow::heightFor(const SearchResult& result) {
    // The height is the top and bottom insets plus the title block, which has a second line only
    // when the breadcrumb is non-empty.
    return SearchLayout::rowInsetV * 2 +
           titlesHeight(!result.breadcrumb.empty(), SearchLayout::titleSpacing);
}

double MenuSearchRow::shortcutFontSize() const {
    const QString text =
        QtText::toQString(KeyNames::label(result_.shortcut.value_or(std::string())));
    const double natural = QtFonts::textWidth(text, shortcutFont);
    // An empty label measures 0 and is caught here, which avoids dividing by zero below. Otherwise
    // the size scales with the fit. For example, with size 12, column 60, text 80 and minimum
    // scale 0.75, the result is max(9, 9) = 9; with text 120 it is max(6, 9) = 9, and the text is
    // then elided when drawn.
    if (natural <= SearchLayout::shortcutWidth || natural <= 0) {
        return shortcutFont.size;
    }
    return std::max(shortcutFont.size * SearchLayout::shortcutWidth / natural,
                    shortcutFont.size * SearchLayout::shortcutMinimumScale);
}

void MenuSearchRow::resizeEvent(QResizeEvent* event) {
    PanelRow::resizeEvent(event);
    refresh();
}

void MenuSearchRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A left click only selects the row; it does not pin. Accepting the event keeps PanelRow
        // from handling it too.
        search_->state().select(index_);
        event->accept();
        return;
    }
    PanelRow::mousePressEvent(event);
}

void MenuSearchRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintBackground(p);
    const StripPalette colors = view_->stripPalette();

    // Right to left: the pin column, the shortcut column, then what is left for the titles.
    const double pinLeft = width() - SearchLayout::rowInsetH - SearchLayout::pinColumnWidth;
    const double shortcutLeft = pinLeft - SearchLayout::rowSpacingH - SearchLayout::shortcutWidth;
    // Clamped at zero, so a very narrow row gives the titles no width rather than a negative one.
    const double titleWidth =
        std::max(0.0, shortcutLeft - SearchLayout::rowSpacingH * 2 - SearchLayout::rowSpacingH -
                          SearchLayout::rowInsetH);
    paintTitles(p, DisplayText::line(result_.title()), DisplayText::line(result_.breadcrumb),
                titleWidth);

    if (result_.shortcut) {
        auto token = shortcutFont;
        token.size = shortcutFontSize();
        const QFont font = QtFonts::font(token);
        p.setFont(font);
        p.setPen(QtColors::color(colors.secondaryLabel));
        // Even at the reduced size the text can still be too wide, so it is elided to the column
        // width.
        const QString text =
            DisplayText::elided(DisplayText::line(KeyNames::label(*result_.shortcut)),
                                QFontMetricsF(font), SearchLayout::shortcutWidth);
        p.drawText(QRectF(shortcutLeft, 0, SearchLayout::shortcutWidth, height()),
                   Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // The mark sits at the right edge where the pin button would be, so the mark and the button
    // never show together.
    if (!isSelected() && !isHovered() && isPinned()) {
        const double side = SearchLayout::pinSymbol;
        QtSymbols::paint(
            p, "pin.fill",
            QRectF(width() - SearchLayout::rowInsetH - side, (height() - side) / 2, side, side),
            QtColors::color(colors.secondaryLabel));
    }
}

}  // namespace vz
