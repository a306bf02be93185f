/*
 * Builds the menu search panel (a field row with a magnifier and clear button, a list or an empty
 * state, and a footer) and keeps it in step with MenuSearchState through the subscriptions made in
 * observe. Data flows one way: typing and the clear button write the query to the state, and each
 * observable's change calls a show method that updates only its part. The width is fixed. The
 * height is the field row, a hairline, the list height, a hairline and the footer, and
 * layoutChildren places the children in that same order. When a new message changes the footer's
 * height, the view resizes itself and emits preferredSizeChanged so its host can follow.
 */
#include "ui/search/MenuSearchView.hpp"

#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/search/MenuSearch.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/PanelEmptyState.hpp"
#include "ui/design/PanelFooter.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/search/MenuSearchAccessibility.hpp"
#include "ui/search/MenuSearchClearButton.hpp"
#include "ui/search/MenuSearchList.hpp"

namespace vz {

namespace {

using SearchLayout = MenuSearchView::Layout;

// The key hints of the footer.
std::vector<PanelFooter::Hint> searchHints() {
    // Each hint pairs a key label, formatted by KeyNames, with its description; the footer draws
    // them in this order.
    return {
        {KeyNames::label(QStringLiteral("\u21A9")), QStringLiteral("Pin for this app")},
        {KeyNames::label(QStringLiteral("\u2318\u21A9")), QStringLiteral("Pin everywhere")},
        {KeyNames::label(QStringLiteral("\u238B")), QStringLiteral("Close")},
    };
}

}  // namespace

MenuSearchView::MenuSearchView(MenuSearchState& state, QWidget* parent)
    : PanelView(SearchLayout::cornerRadius, parent), state_(state) {
    MenuSearchAccessibility::install();
    setAccessibleName(QStringLiteral("Menu search"));

    makeField(DesignTokens::Typography::panelField, fieldHint);
    // Only the user's typing is written back; the state's own changes come in through observe().
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setQuery(QtText::fromQString(text)); });

    clear_ = new MenuSearchClearButton(this);
    // The clear button writes an empty query to the state only; the field text and the button's
    // visibility then follow through the query subscription.
    connect(clear_, &QAbstractButton::clicked, this, [this] { state_.setQuery(std::string()); });

    list_ = new MenuSearchList(this);
    makeEmptyState("text.magnifyingglass");
    makeFooter({.insetH = SearchLayout::footerInsetH,
                .insetV = SearchLayout::footerInsetV,
                .hintSpacing = SearchLayout::footerSpacing,
                .keySpacing = SearchLayout::hintSpacing,
                .symbolSide = SearchLayout::footerSymbol,
                .symbolColumn = SearchLayout::footerSymbol,
                .messageLines = SearchLayout::messageLines},
               searchHints());
    // The footer wraps its message at the panel's fixed width, so its height hint depends on this
    // value.
    footer_->setPreferredWidth(width);

    // The show calls fill every part from the state's current values. Sizing and layout come last,
    // so the footer's message lines and the clear button's visibility already count toward them.
    observe();
    showQuery();
    showResults();
    showMessage();
    resize(sizeHint());
    layoutChildren();
}

MenuSearchView::~MenuSearchView() = default;

void MenuSearchView::observe() {
    // A new snapshot changes both the placeholder (it names the app) and the empty state (reading
    // or not), so both are refreshed.
    subscriptions_.push_back(state_.snapshot().subscribe([this](const auto&) {
        showQuery();
        showResults();
    }));
    subscriptions_.push_back(state_.query().subscribe([this](const auto&) { showQuery(); }));
    subscriptions_.push_back(state_.results().subscribe([this](const auto&) { showResults(); }));
    subscriptions_.push_back(
        state_.suggestedStart().subscribe([this](const auto&) { showResults(); }));
    // A selection change only repaints and scrolls the rows, without reloading them, so moving the
    // selection does not rebuild the list.
    subscriptions_.push_back(state_.selection().subscribe([this](const auto&) {
        list_->refreshRows();
        list_->scrollToSelection();
    }));
    subscriptions_.push_back(
        state_.suggesting().subscribe([this](const auto&) { showEmptyState(); }));
    subscriptions_.push_back(state_.message().subscribe([this](const auto&) {
        // The footer height is compared before and after, so the panel is resized and its host
        // notified only when the message changes the number of lines.
        const int before = footer_->sizeHint().height();
        showMessage();
        if (footer_->sizeHint().height() != before) {
            resize(sizeHint());
            updateGeometry();
            Q_EMIT preferredSizeChanged();
        }
    }));
    subscriptions_.push_back(
        state_.messageIsError().subscribe([this](const auto&) { showMessage(); }));
    // A pin changes the rows' marks.
    subscriptions_.push_back(state_.changed.connect([this] { list_->refreshRows(); }));
}

void MenuSearchView::appearanceChanged() {
    list_->refreshRows();
    clear_->update();
}

void MenuSearchView::hoverChanged() {
    list_->refreshRows();
}

bool MenuSearchView::isPinned(const SearchResult& result) const {
    // A result counts as pinned if either the app scope or the global scope holds it.
    return state_.isPinned(result, PinScope::app) || state_.isPinned(result, PinScope::global);
}

std::string MenuSearchView::appNameForPins() const {
    const auto& snapshot = state_.snapshot().get();
    // Without a snapshot, the menu entry reads "Pin for This App".
    return snapshot ? snapshot->appName : std::string("This App");
}

void MenuSearchView::showQuery() {
    const auto& snapshot = state_.snapshot().get();
    const QString label = DisplayText::line(
        MenuSearch::fieldLabel(snapshot ? std::optional(snapshot->appName) : std::nullopt));
    field_->setPlaceholderText(label);
    field_->setAccessibleName(label);
    showText(field_, state_.query().get());
    // A query of blanks is not empty: it can be cleared too.
    clear_->setVisible(!state_.query()->empty());
    layoutChildren();
}

void MenuSearchView::showResults() {
    // With no results, the empty state takes the list's place; the list is reloaded only while it
    // is shown.
    const bool any = !state_.results()->empty();
    list_->setVisible(any);
    empty_->setVisible(!any);
    if (any) {
        list_->reload();
    }
    showEmptyState();
}

void MenuSearchView::showEmptyState() {
    // Without a snapshot the reading state is shown, whatever the suggesting flag says.
    if (!state_.snapshot().get()) {
        empty_->setReading(QString::fromUtf8(readingMenus));
        return;
    }
    empty_->setTexts(
        QString::fromUtf8(noMatches),
        QString::fromUtf8(state_.suggesting().get() ? lookingForCommands : tryShorter));
}

void MenuSearchView::showMessage() {
    footer_->setMessage(state_.message().get(), state_.messageIsError().get());
}

double MenuSearchView::fieldRowHeight() const {
    return SearchLayout::fieldInsetV * 2 + std::max(fieldHeight(field_), SearchLayout::fieldSymbol);
}

QSize MenuSearchView::sizeHint() const {
    const double line = DesignTokens::Line::hairline;
    // For example, with a field row of 44, hairlines of 1, a list height of 300 and a footer of
    // 30, the height is 44+1+300+1+30 = 376, rounded up.
    const double height =
        fieldRowHeight() + line + listHeight + line + footer_->sizeHint().height();
    return QSize(static_cast<int>(width), static_cast<int>(std::ceil(height)));
}

void MenuSearchView::layoutChildren() {
    const double line = DesignTokens::Line::hairline;
    const double rowHeight = fieldRowHeight();
    const double mid = rowHeight / 2;
    // The field's right edge moves in by the clear button's width plus spacing only while the
    // button is visible.
    double right = width - SearchLayout::fieldInsetH;
    if (!clear_->isHidden()) {
        const QSize size = clear_->sizeHint();
        clear_->setGeometry(static_cast<int>(std::round(right - size.width())),
                            static_cast<int>(std::round(mid - size.height() / 2.0)), size.width(),
                            size.height());
        right -= size.width() + SearchLayout::fieldSpacing;
    }
    const double left =
        SearchLayout::fieldInsetH + SearchLayout::fieldSymbol + SearchLayout::fieldSpacing;
    const double fieldH = fieldHeight(field_);
    field_->setGeometry(static_cast<int>(left), static_cast<int>(std::round(mid - fieldH / 2)),
                        static_cast<int>(right - left), static_cast<int>(fieldH));

    const int resultsTop = static_cast<int>(rowHeight + line);
    list_->setGeometry(0, resultsTop, static_cast<int>(width), static_cast<int>(listHeight));
    // The list and the empty state share one rectangle; showResults keeps exactly one of them
    // visible.
    empty_->setGeometry(0, resultsTop, static_cast<int>(width), static_cast<int>(listHeight));
    const int footerTop = static_cast<int>(resultsTop + listHeight + line);
    footer_->setGeometry(0, footerTop, static_cast<int>(width), footer_->sizeHint().height());
}

void MenuSearchView::resizeEvent(QResizeEvent* event) {
    PanelView::resizeEvent(event);
    layoutChildren();
}

void MenuSearchView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintSurface(p);
    const double rowHeight = fieldRowHeight();
    const QRectF symbol(SearchLayout::fieldInsetH, rowHeight / 2 - SearchLayout::fieldSymbol / 2,
                        SearchLayout::fieldSymbol, SearchLayout::fieldSymbol);
    QtSymbols::paint(p, "magnifyingglass", symbol, QtColors::color(stripPalette().secondaryLabel));
    paintDivider(p, rowHeight);
    // The dividers are drawn at the same offsets layoutChildren uses: under the field row and
    // under the list area, above the footer.
    paintDivider(p, rowHeight + DesignTokens::Line::hairline + listHeight);
}

}  // namespace vz
