/*
 * Implements the widgets of the menu search panel around one MenuSearchView: the clear button, the
 * per-row pin button with its scope menu, result rows, the "Suggested" heading, a scrolling list
 * that places rows by hand, the empty and reading state, and the footer with key hints or a
 * message. The widgets read the panel's state and strip palette through the view when they paint
 * or refresh, so calls to refresh and update are what make a state change visible. Selecting and
 * pinning go back to the state through the view.
 */
#include "ui/search/MenuSearchParts.hpp"

#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/PanelEmptyState.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/search/MenuSearchView.hpp"
#include "ui/search/SearchSymbols.hpp"
#include "ui/suggestions/SuggestionCardParts.hpp"

namespace vz {

namespace {

using L = MenuSearchView::Layout;

QFont fontOf(const DesignTokens::TypeToken& token) {
    return QtFonts::font(token);
}

QColor qt(const RGB& rgb, double opacity = 1) {
    return QtColors::color(rgb, opacity);
}

// The space between a label's symbol and its text.
constexpr double labelSpacing = 6;

}  // namespace

// ---- Clear button ------------------------------------------------------------------------------

MenuSearchClearButton::MenuSearchClearButton(MenuSearchView* view)
    : QAbstractButton(view), view_(view) {
    // No focus for the button, so a click leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(QString::fromUtf8(MenuSearchView::clearTooltip));
    setAccessibleName(QString::fromUtf8(MenuSearchView::clearName));
}

QSize MenuSearchClearButton::sizeHint() const {
    const int side = static_cast<int>(std::ceil(L::clearSymbol));
    return QSize(side, side);
}

void MenuSearchClearButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const StripPalette colors = view_->stripPalette();
    // Dimmed to 70% opacity while pressed.
    SearchSymbols::paint(p, "xmark.circle.fill", QRectF(rect()),
                         qt(colors.secondaryLabel, isDown() ? 0.7 : 1));
}

// ---- Pin button --------------------------------------------------------------------------------

MenuSearchPinButton::MenuSearchPinButton(MenuSearchView* view, QWidget* parent)
    : QAbstractButton(parent), view_(view) {
    setFocusPolicy(Qt::NoFocus);
    // A plain click pins for the current app. A press on the chevron zone is caught in
    // mousePressEvent and opens the scope menu instead.
    connect(this, &QAbstractButton::clicked, this,
            [this] { view_->state().pin(result_, PinScope::app); });
}

void MenuSearchPinButton::setResult(const SearchResult& result) {
    result_ = result;
    // The accessible name uses the result's title; the visible label is only "Pin" or "Pinned".
    setAccessibleName(QStringLiteral("Pin ") + QtText::toQString(result_.title()));
    setText(title());
    // sizeHint depends on the label's width, and "Pinned" is wider than "Pin", so the layout must
    // be told the hint changed.
    updateGeometry();
    update();
}

QString MenuSearchPinButton::title() const {
    const auto& state = view_->state();
    // Pinned at either scope counts as pinned.
    const bool pinned =
        state.isPinned(result_, PinScope::app) || state.isPinned(result_, PinScope::global);
    return pinned ? QStringLiteral("Pinned") : QStringLiteral("Pin");
}

QMenu* MenuSearchPinButton::makeMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    auto& state = view_->state();
    const auto& snapshot = state.snapshot().get();
    // The actions capture a copy of the result and a pointer to the state, not the button, so they
    // still pin the right command if the button gets a new result while the menu is open. The
    // state must outlive the menu.
    const SearchResult result = result_;
    MenuSearchState* target = &state;

    QAction* forApp = menu->addAction(QtText::toQString("Pin for " + view_->appNameForPins()),
                                      [target, result] { target->pin(result, PinScope::app); });
    // Pin for the app is offered only when a snapshot with a bundleID exists and the result is not
    // already pinned for the app.
    forApp->setEnabled(snapshot && snapshot->bundleID && !state.isPinned(result, PinScope::app));

    QAction* everywhere = menu->addAction(QStringLiteral("Pin Everywhere"), [target, result] {
        target->pin(result, PinScope::global);
    });
    // Pin Everywhere is offered only while the result is not pinned globally.
    everywhere->setEnabled(!state.isPinned(result, PinScope::global));
    return menu;
}

QSize MenuSearchPinButton::sizeHint() const {
    // The width is padding on both sides, the pin symbol, a gap, the label at its measured width,
    // a gap and the chevron, in the same order paintEvent draws them.
    const double width = L::pinButtonPaddingH * 2 + L::pinSymbol + L::pinButtonSpacing +
                         QtFonts::textWidth(title(), L::pinLabel) + L::pinButtonSpacing +
                         L::pinIndicator;
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(L::pinButtonHeight));
}

QRectF MenuSearchPinButton::indicatorRect() const {
    // The hot zone covers the chevron, the right padding and half the gap before the chevron, over
    // the full height at the right edge.
    const double w = L::pinIndicator + L::pinButtonPaddingH + L::pinButtonSpacing / 2;
    return QRectF(width() - w, 0, w, height());
}

void MenuSearchPinButton::mousePressEvent(QMouseEvent* event) {
    // A left press inside the chevron zone opens the menu below the button. The event is accepted
    // and the base handler is skipped, so the button never goes down and no click is emitted.
    if (event->button() == Qt::LeftButton && indicatorRect().contains(event->position())) {
        QMenu* menu = makeMenu(this);
        // Nothing else keeps the menu, so it deletes itself once closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, height())));
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void MenuSearchPinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    if (isDown()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 5, 5);
        p.fillPath(shape, qt(colors.secondaryLabel, 0.14));
    }
    const QString label = title();
    // Whether the pin is filled is decided from the label text, so this literal must match the one
    // in title().
    const bool pinned = label == QStringLiteral("Pinned");
    const QColor ink = qt(colors.label);
    double x = L::pinButtonPaddingH;
    const double mid = height() / 2.0;
    SearchSymbols::paint(p, pinned ? "pin.fill" : "pin",
                         QRectF(x, mid - L::pinSymbol / 2, L::pinSymbol, L::pinSymbol), ink);
    x += L::pinSymbol + L::pinButtonSpacing;
    p.setFont(fontOf(L::pinLabel));
    p.setPen(ink);
    const double labelWidth = QtFonts::textWidth(label, L::pinLabel);
    // The extra point of width gives slack over the measured width, so the text is not clipped.
    p.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    x += labelWidth + L::pinButtonSpacing;
    SearchSymbols::paint(p, "chevron.down",
                         QRectF(x, mid - L::pinIndicator / 2, L::pinIndicator, L::pinIndicator),
                         qt(colors.secondaryLabel));
}

// ---- Row ---------------------------------------------------------------------------------------

MenuSearchRow::MenuSearchRow(MenuSearchView* view, QWidget* parent)
    : QWidget(parent), view_(view), pin_(new MenuSearchPinButton(view, this)) {
    // WA_Hover makes Qt repaint the row when the pointer enters or leaves it.
    setAttribute(Qt::WA_Hover, true);
    // The pin button stays hidden until refresh finds the row selected or hovered.
    pin_->hide();
}

void MenuSearchRow::setResult(const SearchResult& result, int index) {
    result_ = result;
    index_ = index;
    pin_->setResult(result_);
    refresh();
}

bool MenuSearchRow::isSelected() const {
    // The row compares the selection with its stored index_, so it must be given a new index by
    // setResult whenever the results change.
    return view_->state().selection().get() == index_;
}

bool MenuSearchRow::isHovered() const {
    // Hover is keyed by the result's id rather than the row, so the mark follows the command.
    return view_->hovered() && *view_->hovered() == result_.id();
}

bool MenuSearchRow::isPinned() const {
    const auto& state = view_->state();
    return state.isPinned(result_, PinScope::app) || state.isPinned(result_, PinScope::global);
}

void MenuSearchRow::pin(PinScope scope) {
    view_->state().pin(result_, scope);
}

QString MenuSearchRow::pinForAppActionName() const {
    return QtText::toQString("Pin for " + view_->appNameForPins());
}

QString MenuSearchRow::pinEverywhereActionName() {
    return QStringLiteral("Pin Everywhere");
}

void MenuSearchRow::refresh() {
    pin_->setText(pin_->title());
    // The pin button is placed at the right inset and centred vertically, at its hinted size; that
    // size changes between "Pin" and "Pinned".
    pin_->setVisible(isSelected() || isHovered());
    const QSize size = pin_->sizeHint();
    pin_->setGeometry(static_cast<int>(std::round(width() - L::rowInsetH - size.width())),
                      static_cast<int>(std::round((height() - size.height()) / 2.0)), size.width(),
                      size.height());
    update();
}

double MenuSearchRow::heightFor(const SearchResult& result) {
    // The height is two vertical insets and one title line, plus the title spacing and a
    // breadcrumb line when there is a breadcrumb. The list uses the same function for its tops, so
    // the rows line up.
    double h = L::rowInsetV * 2 + QtFonts::lineHeight(L::title);
    if (!result.breadcrumb.empty()) {
        h += L::titleSpacing + QtFonts::lineHeight(L::breadcrumb);
    }
    return h;
}

double MenuSearchRow::shortcutFontSize() const {
    const QString text =
        QtText::toQString(KeyNames::label(result_.shortcut.value_or(std::string())));
    const double natural = QtFonts::textWidth(text, L::shortcut);
    // A zero natural width, as for an empty shortcut, returns the natural size and avoids dividing
    // by zero.
    if (natural <= L::shortcutWidth || natural <= 0) {
        return L::shortcut.size;
    }
    // Example: a label measuring 60 against a shortcutWidth of 45 scales the size by 0.75, but
    // never below shortcutMinimumScale times it; text that is still too wide is elided in
    // paintEvent.
    return std::max(L::shortcut.size * L::shortcutWidth / natural,
                    L::shortcut.size * L::shortcutMinimumScale);
}

void MenuSearchRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The pin button's position depends on the row's width and height, so it is placed again after
    // every resize.
    refresh();
}

void MenuSearchRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A left press selects this row by index and is not passed on.
        view_->state().select(index_);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void MenuSearchRow::enterEvent(QEnterEvent* event) {
    view_->setHovered(result_.id());
    QWidget::enterEvent(event);
}

void MenuSearchRow::leaveEvent(QEvent* event) {
    // Hover is cleared only while it still names this result, so if another row has already
    // claimed it, that hover is kept.
    if (isHovered()) {
        view_->setHovered(std::nullopt);
    }
    QWidget::leaveEvent(event);
}

void MenuSearchRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    const bool selected = isSelected();
    const bool hovered = isHovered();
    if (selected || hovered) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), L::rowCornerRadius, L::rowCornerRadius);
        // Selection takes the selection colour; hover alone takes a faint secondary-label fill.
        p.fillPath(shape,
                   selected ? qt(colors.selection) : qt(colors.secondaryLabel, L::hoverOpacity));
    }

    // Right to left: the pin column, the shortcut column, then what is left for the titles.
    const double pinLeft = width() - L::rowInsetH - L::pinColumnWidth;
    const double shortcutLeft = pinLeft - L::rowSpacingH - L::shortcutWidth;
    // Clamped at zero, so a very narrow row elides the titles to nothing instead of using a
    // negative width.
    const double titleWidth =
        std::max(0.0, shortcutLeft - L::rowSpacingH * 2 - L::rowSpacingH - L::rowInsetH);

    const auto titleToken = selected ? L::selectedTitle : L::title;
    const double titleHeight = QtFonts::lineHeight(L::title);
    const double crumbHeight = QtFonts::lineHeight(L::breadcrumb);
    const bool crumb = !result_.breadcrumb.empty();
    const double blockHeight = titleHeight + (crumb ? L::titleSpacing + crumbHeight : 0);
    // The title line and the optional breadcrumb line are centred together as one block.
    double y = (height() - blockHeight) / 2;

    const QFont titleFont = fontOf(titleToken);
    p.setFont(titleFont);
    p.setPen(qt(colors.label));
    // The title is measured in the same font it is drawn with, so the bold selected token elides
    // correctly.
    const QString title = QFontMetricsF(titleFont).elidedText(DisplayText::line(result_.title()),
                                                              Qt::ElideRight, titleWidth);
    p.drawText(QRectF(L::rowInsetH, y, titleWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               title);
    if (crumb) {
        y += titleHeight + L::titleSpacing;
        const QFont crumbFont = fontOf(L::breadcrumb);
        p.setFont(crumbFont);
        p.setPen(qt(colors.secondaryLabel));
        const QString text = QFontMetricsF(crumbFont).elidedText(
            DisplayText::line(result_.breadcrumb), Qt::ElideRight, titleWidth);
        p.drawText(QRectF(L::rowInsetH, y, titleWidth, crumbHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    if (result_.shortcut) {
        auto token = L::shortcut;
        // Only the size is changed; the rest of the shortcut token is kept.
        token.size = shortcutFontSize();
        const QFont shortcutFont = fontOf(token);
        p.setFont(shortcutFont);
        p.setPen(qt(colors.secondaryLabel));
        const QString text = QFontMetricsF(shortcutFont)
                                 .elidedText(DisplayText::line(KeyNames::label(*result_.shortcut)),
                                             Qt::ElideRight, L::shortcutWidth);
        p.drawText(QRectF(shortcutLeft, 0, L::shortcutWidth, height()),
                   Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // The resting pin mark appears only when the pin button is hidden, and it sits at the button's
    // right edge.
    if (!selected && !hovered && isPinned()) {
        const double side = L::pinSymbol;
        SearchSymbols::paint(
            p, "pin.fill", QRectF(width() - L::rowInsetH - side, (height() - side) / 2, side, side),
            qt(colors.secondaryLabel));
    }
}

// ---- Header ------------------------------------------------------------------------------------

MenuSearchHeader::MenuSearchHeader(MenuSearchView* view, QWidget* parent)
    : QWidget(parent), view_(view) {
    setAccessibleName(QString::fromUtf8(MenuSearchView::suggestedTitle));
}

double MenuSearchHeader::height() {
    // The height is the top inset plus one header line, with no bottom inset.
    return L::headerInsetTop + QtFonts::lineHeight(L::header);
}

void MenuSearchHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(fontOf(L::header));
    p.setPen(qt(view_->stripPalette().secondaryLabel));
    p.drawText(QRectF(L::headerInsetH, L::headerInsetTop, QWidget::width() - 2 * L::headerInsetH,
                      QtFonts::lineHeight(L::header)),
               Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(MenuSearchView::suggestedTitle));
}

// ---- List --------------------------------------------------------------------------------------

MenuSearchList::MenuSearchList(MenuSearchView* view)
    : QScrollArea(view), view_(view), content_(new QWidget), header_(nullptr) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The list does not resize the content; reload sets its size from the rows.
    setWidgetResizable(false);
    setAccessibleName(QStringLiteral("Menu commands"));
    // Neither the viewport nor the content fills a background, so the panel's surface shows
    // through.
    viewport()->setAutoFillBackground(false);
    setWidget(content_);
    // The list lies on the panel's surface: neither it nor its rows fill a background.
    content_->setAutoFillBackground(false);
    header_ = new MenuSearchHeader(view_, content_);
    header_->hide();
}

void MenuSearchList::reload() {
    const auto& results = view_->state().results().get();
    const auto start = view_->state().suggestedStart().get();
    // The pool only grows. Rows beyond the current results are kept and hidden, then reused on a
    // later, longer ranking.
    while (pool_.size() < results.size()) {
        pool_.push_back(new MenuSearchRow(view_, content_));
    }
    // used_ bounds rows(), row() and refreshRows to the rows that show current results.
    used_ = results.size();

    double total = L::listInset;
    std::vector<double> tops;
    tops.reserve(results.size());
    double headerTop = 0;
    // Example: two rows of height h with the start at 0 put the heading at listInset and the first
    // row at listInset+heading+rowSpacing.
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (start && static_cast<std::size_t>(*start) == i) {
            headerTop = total;
            total += MenuSearchHeader::height() + L::rowSpacing;
        }
        tops.push_back(total);
        total += MenuSearchRow::heightFor(results[i]) + L::rowSpacing;
    }
    total += L::listInset - (results.empty() ? 0 : L::rowSpacing);

    const bool scrolls = total > MenuSearchView::listHeight;
    const int contentWidth = static_cast<int>(MenuSearchView::width) -
                             (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
    content_->resize(contentWidth, static_cast<int>(std::ceil(total)));
    const int rowWidth = static_cast<int>(contentWidth - 2 * L::listInset);
    // The loop runs over the whole pool so that surplus rows from an earlier, longer list are
    // hidden.
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        MenuSearchRow* row = pool_[i];
        if (i >= results.size()) {
            row->hide();
            continue;
        }
        row->setGeometry(static_cast<int>(L::listInset), static_cast<int>(std::round(tops[i])),
                         rowWidth,
                         static_cast<int>(std::round(MenuSearchRow::heightFor(results[i]))));
        row->setResult(results[i], static_cast<int>(i));
        row->show();
    }
    // The heading shows only for a start inside the results; a negative start or one past the end
    // leaves it hidden.
    const bool headed = start && *start >= 0 && static_cast<std::size_t>(*start) < results.size();
    header_->setVisible(headed);
    if (headed) {
        header_->setGeometry(static_cast<int>(L::listInset), static_cast<int>(headerTop), rowWidth,
                             static_cast<int>(std::ceil(MenuSearchHeader::height())));
    }
}

void MenuSearchList::refreshRows() {
    for (std::size_t i = 0; i < used_; ++i) {
        pool_[i]->refresh();
    }
    header_->update();
}

void MenuSearchList::scrollToSelection() {
    const auto selection = view_->state().selection().get();
    if (!selection) {
        return;
    }
    if (MenuSearchRow* selected = row(*selection)) {
        // Zero margins make the scroll move only as far as needed to bring the row fully into
        // view.
        ensureWidgetVisible(selected, 0, 0);
    }
}

std::vector<MenuSearchRow*> MenuSearchList::rows() const {
    // Copies the first used_ rows, in result order.
    return std::vector<MenuSearchRow*>(pool_.begin(),
                                       pool_.begin() + static_cast<std::ptrdiff_t>(used_));
}

MenuSearchRow* MenuSearchList::row(int index) const {
    // An index outside the used rows gives nullptr, including rows kept hidden in the pool.
    if (index < 0 || static_cast<std::size_t>(index) >= used_) {
        return nullptr;
    }
    return pool_[static_cast<std::size_t>(index)];
}

MenuSearchHeader* MenuSearchList::header() const {
    return header_->isVisibleTo(content_) ? header_ : nullptr;
}

// ---- Empty and reading states ------------------------------------------------------------------

MenuSearchEmptyState::MenuSearchEmptyState(MenuSearchView* view) : QWidget(view), view_(view) {}

bool MenuSearchEmptyState::isReading() const {
    // The panel counts as reading while the state has no menu snapshot yet.
    return !view_->state().snapshot().get().has_value();
}

QStringList MenuSearchEmptyState::texts() const {
    if (isReading()) {
        return {QString::fromUtf8(MenuSearchView::readingMenus)};
    }
    // The second line depends on whether the state is suggesting.
    return {QString::fromUtf8(MenuSearchView::noMatches),
            QString::fromUtf8(view_->state().suggesting().get() ? MenuSearchView::lookingForCommands
                                                                : MenuSearchView::tryShorter)};
}

void MenuSearchEmptyState::refresh() {
    // The accessible name joins the shown lines, so a screen reader hears both sentences.
    setAccessibleName(texts().join(QStringLiteral(". ")));
    update();
}

void MenuSearchEmptyState::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    const QStringList lines = texts();
    const QPointF centre = QRectF(rect()).center();
    if (isReading()) {
        // A small progress indicator and the text, side by side.
        const double side = 14;
        const double text = QtFonts::textWidth(lines[0], L::emptyDetail);
        // Example: with a 14-wide mark, spacing s and text width t, the pair spans 14+s+t and
        // starts half that span left of the centre.
        const double left = centre.x() - (side + L::emptySpacing + text) / 2;
        const QPointF hub(left + side / 2, centre.y());
        for (int i = 0; i < 8; ++i) {
            const double angle = i * M_PI / 4;
            // Eight spokes 45 degrees apart, with opacity rising from 0.25 on the first to 1.0 on
            // the last, each running from 3.5 to 7 points from the hub when the side is 14.
            p.setPen(QPen(qt(colors.secondaryLabel, 0.25 + 0.75 * i / 7.0), 1.6, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(hub + QPointF(std::cos(angle), std::sin(angle)) * side * 0.25,
                       hub + QPointF(std::cos(angle), std::sin(angle)) * side * 0.5);
        }
        p.setFont(fontOf(L::emptyDetail));
        p.setPen(qt(colors.secondaryLabel));
        p.drawText(QRectF(left + side + L::emptySpacing, 0, text + 1, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[0]);
        return;
    }
    // With no matches, the icon, the two lines and the palette are handed to
    // PanelEmptyState::paint, which lays them out.
    PanelEmptyState::paint(
        p, QRectF(rect()),
        [](QPainter& painter, const QRectF& box, const QColor& colour) {
            SearchSymbols::paint(painter, "text.magnifyingglass", box, colour);
        },
        lines[0], lines[1], colors);
}

// ---- Footer ------------------------------------------------------------------------------------

MenuSearchFooter::MenuSearchFooter(MenuSearchView* view) : QWidget(view), view_(view) {}

const std::vector<std::pair<QString, QString>>& MenuSearchFooter::hints() {
    // The list is built once, on first use; each key symbol goes through KeyNames::label.
    static const std::vector<std::pair<QString, QString>> list = {
        {KeyNames::label(QStringLiteral("\u21A9")), QStringLiteral("Pin for this app")},
        {KeyNames::label(QStringLiteral("\u2318\u21A9")), QStringLiteral("Pin everywhere")},
        {KeyNames::label(QStringLiteral("\u238B")), QStringLiteral("Close")},
    };
    return list;
}

bool MenuSearchFooter::showsHints() const {
    // Hints show only while the state holds no message.
    return !view_->state().message().get().has_value();
}

double MenuSearchFooter::textWidth() const {
    // The text width is the panel width minus both insets, the symbol and the gap after it.
    return MenuSearchView::width - 2 * L::footerInsetH - L::footerSymbol - labelSpacing;
}

QStringList MenuSearchFooter::messageLines() const {
    const auto& message = view_->state().message().get();
    if (!message) {
        return {};
    }
    // The message goes through KeyNames::text and DisplayText::line, then
    // SuggestionCardText::wrapped breaks it using the footer's font, textWidth and
    // L::messageLines.
    return SuggestionCardText::wrapped(DisplayText::line(KeyNames::text(*message)),
                                       fontOf(DesignTokens::Typography::panelRowSub), textWidth(),
                                       L::messageLines);
}

void MenuSearchFooter::refresh() {
    if (showsHints()) {
        QStringList parts;
        for (const auto& [key, text] : hints()) {
            parts << key + QLatin1Char(' ') + text;
        }
        setAccessibleName(parts.join(QStringLiteral(", ")));
    } else {
        // Without hints, the accessible name is the message itself.
        setAccessibleName(QtText::toQString(KeyNames::text(*view_->state().message().get())));
    }
    update();
}

QSize MenuSearchFooter::sizeHint() const {
    const double line = QtFonts::lineHeight(DesignTokens::Typography::panelRowSub);
    // The footer is at least one line tall, so the hint band has room. Example: a three-line
    // message gives two vertical insets plus three lines.
    const auto lines = std::max<qsizetype>(messageLines().size(), 1);
    const double height = L::footerInsetV * 2 + line * static_cast<double>(lines);
    return QSize(static_cast<int>(MenuSearchView::width), static_cast<int>(std::ceil(height)));
}

void MenuSearchFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    const auto token = DesignTokens::Typography::panelRowSub;
    const double line = QtFonts::lineHeight(token);
    if (!showsHints()) {
        const bool error = view_->state().messageIsError().get();
        const QColor ink = qt(error ? colors.warning : colors.secondaryLabel);
        const QStringList lines = messageLines();
        // The message block is centred vertically, and the symbol is centred on its first line.
        const double top = (height() - line * static_cast<double>(lines.size())) / 2;
        SearchSymbols::paint(p, error ? "exclamationmark.triangle.fill" : "checkmark.circle",
                             QRectF(L::footerInsetH, top + (line - L::footerSymbol) / 2,
                                    L::footerSymbol, L::footerSymbol),
                             ink);
        p.setFont(fontOf(token));
        p.setPen(ink);
        const double left = L::footerInsetH + L::footerSymbol + labelSpacing;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            p.drawText(QRectF(left, top + line * static_cast<double>(i), textWidth(), line),
                       Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        }
        return;
    }
    const QColor ink = qt(colors.secondaryLabel);
    p.setPen(ink);
    double x = L::footerInsetH;
    // The hints run along one centred band. x advances by each key's width and hintSpacing, then
    // by the text's width and footerSpacing.
    const QRectF band(0, (height() - line) / 2, width(), line);
    for (const auto& [key, text] : hints()) {
        p.setFont(fontOf(L::hintKey));
        const double keyWidth = QtFonts::textWidth(key, L::hintKey);
        p.drawText(QRectF(x, band.top(), keyWidth + 1, line), Qt::AlignLeft | Qt::AlignVCenter,
                   key);
        x += keyWidth + L::hintSpacing;
        p.setFont(fontOf(token));
        const double textWidth = QtFonts::textWidth(text, token);
        p.drawText(QRectF(x, band.top(), textWidth + 1, line), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
        x += textWidth + L::footerSpacing;
    }
}

}  // namespace vz
