/*
 * Builds the widgets of the cheat-sheet view: rows with their add and pin buttons, menu headings,
 * a slim scroll bar, the scrolling list that lays rows and headings out in columns, the
 * empty-state panel and the footer. Each widget holds a pointer to the view and reads what it
 * shows from the view's state and strip palette when it paints, so calling refresh or update is
 * enough to follow a state change. Rows, their buttons, headings, the scroll bar and the list's
 * viewport and content register with the view through track. The list's reload places pooled rows
 * and headings, then refreshes each row so its buttons fit the final row width.
 */
#include "ui/cheatsheet/CheatSheetParts.hpp"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

#include "core/design/WindowText.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/cheatsheet/CheatSheetCopy.hpp"
#include "ui/cheatsheet/CheatSheetSymbols.hpp"
#include "ui/cheatsheet/CheatSheetView.hpp"
#include "ui/design/PanelEmptyState.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/suggestions/SuggestionCardParts.hpp"

namespace vz {

namespace {

using L = CheatSheetView::Layout;

QFont fontOf(const DesignTokens::TypeToken& token) {
    return QtFonts::font(token);
}

// An opacity of 1 gives the palette colour fully opaque; painting passes lower values for pressed,
// hover and scroll-thumb tints.
QColor qt(const RGB& rgb, double opacity = 1) {
    return QtColors::color(rgb, opacity);
}

// The width of both row buttons side by side.
constexpr double buttonsWidth = L::rowButtonSide * 2 + L::rowButtonSpacing;

}  // namespace

// ---- Row buttons -------------------------------------------------------------------------------

CheatSheetRowButton::CheatSheetRowButton(CheatSheetView* view, CheatSheetRow* row, Role role)
    : QAbstractButton(row), view_(view), row_(row), role_(role) {
    // With no focus policy, clicking the button does not take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // The click goes through the row, so the action uses whatever entry the row holds when it is
    // clicked.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (role_ == Role::add) {
            row_->add();
        } else {
            row_->pin();
        }
    });
    // Called here so the tooltip and accessible name exist before the button is first shown.
    refresh();
}

QString CheatSheetRowButton::label() const {
    if (role_ == Role::pin) {
        return QString::fromUtf8(CheatSheetCopy::pinForEveryApp);
    }
    // The app name is read on every call, so the add label stays current only if refresh runs
    // after the app changes.
    return QtText::toQString("Add to " + WindowText::possessive(view_->state().appName()) +
                             " strip");
}

void CheatSheetRowButton::refresh() {
    setToolTip(label());
    setAccessibleName(label());
}

QSize CheatSheetRowButton::sizeHint() const {
    // The button is a square whose side is rowButtonSide, truncated to whole pixels.
    const int side = static_cast<int>(L::rowButtonSide);
    return QSize(side, side);
}

void CheatSheetRowButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    // Only a pressed button gets a fill: a rounded rectangle of radius 5 in the secondary label
    // colour at 14% opacity. Hover draws nothing extra.
    if (isDown()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 5, 5);
        p.fillPath(shape, qt(colors.secondaryLabel, 0.14));
    }
    const double side = L::rowButtonSymbol;
    // Centres the symbol square. For example, a 24-pixel button with a 16-pixel symbol puts the
    // box at (4, 4).
    const QRectF box(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
    CheatSheetSymbols::paint(p, role_ == Role::add ? "plus.rectangle.on.rectangle" : "pin", box,
                             qt(colors.accent));
}

// ---- Row ---------------------------------------------------------------------------------------

CheatSheetRow::CheatSheetRow(CheatSheetView* view, QWidget* parent)
    : QWidget(parent),
      view_(view),
      add_(new CheatSheetRowButton(view, this, CheatSheetRowButton::Role::add)),
      pin_(new CheatSheetRowButton(view, this, CheatSheetRowButton::Role::pin)) {
    // Hover tracking lets enter and leave events arrive. The buttons start hidden, and refresh
    // shows them once the row is selected or hovered.
    setAttribute(Qt::WA_Hover, true);
    add_->hide();
    pin_->hide();
    view_->track(this);
    view_->track(add_);
    view_->track(pin_);
}

void CheatSheetRow::setEntry(const CheatSheetEntry& entry) {
    // The id is cached so that selection and hover checks compare strings without going back to
    // the entry.
    entry_ = entry;
    id_ = entry_.id();
    refresh();
}

bool CheatSheetRow::isSelected() const {
    // True only when the selection holds exactly this row's id; when nothing is selected, no row
    // is selected.
    return view_->state().selection().get() == id_;
}

bool CheatSheetRow::isHovered() const {
    return view_->hovered() == id_;
}

double CheatSheetRow::heightFor(const CheatSheetEntry& entry) {
    // For example, a 16-pixel title line plus a 13-pixel submenu line gives 29; with a copy row
    // height of 32 the row is 32 tall.
    double h = QtFonts::lineHeight(L::title);
    if (!entry.submenu().empty()) {
        h += QtFonts::lineHeight(L::submenu);
    }
    return std::max(h, CheatSheetCopy::rowHeight);
}

void CheatSheetRow::refresh() {
    // Buttons are placed even while hidden, so they are already in position when hover or
    // selection reveals them.
    const bool shows = isSelected() || isHovered();
    add_->setVisible(shows);
    pin_->setVisible(shows);
    add_->refresh();
    pin_->refresh();
    const double shortcut =
        QtFonts::textWidth(QtText::toQString(KeyNames::label(entry_.shortcut)), L::shortcut);
    // The right edge of the button block: row width less the right inset, the shortcut's text
    // width and one spacing. For example, 300 − 10 − 40 − 8 = 242; the pin then sits at 242 − 24 =
    // 218 and the add button at 242 − 52 = 190 (24-pixel sides, 4 apart).
    const double right = width() - L::rowInsetH - shortcut - L::rowSpacing;
    const int side = static_cast<int>(L::rowButtonSide);
    // Centres the buttons vertically; the row's own update then repaints its background for the
    // new hover or selection.
    const int top = static_cast<int>(std::round((height() - L::rowButtonSide) / 2));
    add_->setGeometry(static_cast<int>(std::round(right - buttonsWidth)), top, side, side);
    pin_->setGeometry(static_cast<int>(std::round(right - L::rowButtonSide)), top, side, side);
    update();
}

double CheatSheetRow::titleWidth() const {
    // Starts from the same right edge that refresh uses for the buttons, so the title never runs
    // under them or the shortcut.
    double right =
        width() - L::rowInsetH -
        QtFonts::textWidth(QtText::toQString(KeyNames::label(entry_.shortcut)), L::shortcut) -
        L::rowSpacing;
    // The button block's width is reserved only while the buttons show, so an idle row gives that
    // space back to the title.
    if (isSelected() || isHovered()) {
        right -= buttonsWidth + L::rowSpacing;
    }
    // Also keeps the minimum spacer and the left inset free; the result is clamped at zero for
    // very narrow rows.
    return std::max(0.0, right - L::rowMinSpacer - L::rowSpacing - L::rowInsetH);
}

QString CheatSheetRow::shownTitle() const {
    // A selected row draws its title in a different font, so elision has to measure with that same
    // font to match what is painted.
    const QFont font = fontOf(isSelected() ? L::selectedTitle : L::title);
    return QFontMetricsF(font).elidedText(DisplayText::line(entry_.title()), Qt::ElideRight,
                                          titleWidth());
}

void CheatSheetRow::run() {
    CheatSheetState& state = view_->state();
    // The row is selected before the entry runs.
    state.setSelection(id_);
    const CheatSheetEntry entry = entry_;  // running closes the sheet
    state.run(entry);
}

void CheatSheetRow::add() {
    view_->state().add(entry_);
}

void CheatSheetRow::pin() {
    view_->state().pinEverywhere(entry_);
}

// Button positions depend on the row's width and height, so every resize places them again.
void CheatSheetRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void CheatSheetRow::mousePressEvent(QMouseEvent* event) {
    // A left press only records itself; nothing runs until the matching release. Other buttons go
    // to the base class.
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// A click is a press and a release on the row.
void CheatSheetRow::mouseReleaseEvent(QMouseEvent* event) {
    // The press flag is cleared whether or not the release lands inside the row, so dragging off
    // the row and letting go cancels the click. A release without an earlier press on this row is
    // passed on.
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) {
            run();
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CheatSheetRow::enterEvent(QEnterEvent* event) {
    // Whichever row the pointer enters last becomes the hovered one in the view.
    view_->setHovered(id_);
    QWidget::enterEvent(event);
}

void CheatSheetRow::leaveEvent(QEvent* event) {
    // Only this row's own hover: the next row's may have arrived already.
    if (isHovered()) {
        view_->setHovered(std::nullopt);
    }
    QWidget::leaveEvent(event);
}

void CheatSheetRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    const bool selected = isSelected();
    // The selection colour takes precedence; a hovered row that is not selected gets the secondary
    // label colour at hoverOpacity.
    if (selected || isHovered()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), L::rowRadius, L::rowRadius);
        p.fillPath(shape,
                   selected ? qt(colors.selection) : qt(colors.secondaryLabel, L::hoverOpacity));
    }

    const std::string submenu = entry_.submenu();
    const double titleHeight = QtFonts::lineHeight(L::title);
    const double subHeight = submenu.empty() ? 0 : QtFonts::lineHeight(L::submenu);
    // The title and submenu are centred together as one block. For example, a 40-pixel row with 16
    // + 13 pixel lines starts the title at 5.5 and the submenu at 21.5.
    double y = (height() - titleHeight - subHeight) / 2;
    const double width = titleWidth();
    p.setFont(fontOf(selected ? L::selectedTitle : L::title));
    p.setPen(qt(colors.label));
    p.drawText(QRectF(L::rowInsetH, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               shownTitle());
    if (!submenu.empty()) {
        y += titleHeight;
        const QFont font = fontOf(L::submenu);
        p.setFont(font);
        p.setPen(qt(colors.secondaryLabel));
        p.drawText(
            QRectF(L::rowInsetH, y, width, subHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(font).elidedText(DisplayText::line(submenu), Qt::ElideRight, width));
    }

    // The shortcut at its full size, never cut.
    const QString shortcut = DisplayText::line(KeyNames::label(entry_.shortcut));
    // The rectangle is one pixel wider on each side than the measured text, so right-aligned text
    // with a fractional width is not clipped.
    const double shortcutWidth = QtFonts::textWidth(shortcut, L::shortcut);
    p.setFont(fontOf(L::shortcut));
    p.setPen(qt(colors.secondaryLabel));
    p.drawText(
        QRectF(QWidget::width() - L::rowInsetH - shortcutWidth - 1, 0, shortcutWidth + 2, height()),
        Qt::AlignRight | Qt::AlignVCenter, shortcut);
}

// ---- Heading -----------------------------------------------------------------------------------

CheatSheetHeading::CheatSheetHeading(CheatSheetView* view, QWidget* parent)
    : QWidget(parent), view_(view) {
    view_->track(this);
}

void CheatSheetHeading::setMenu(const std::string& menu) {
    // The menu name is flattened to one display line and becomes the accessible name.
    menu_ = DisplayText::line(menu);
    setAccessibleName(menu_);
    update();
}

double CheatSheetHeading::height() {
    // Static, so that the list can compute heading frames before any heading has been sized.
    return QtFonts::lineHeight(L::heading) + L::headingBelow;
}

void CheatSheetHeading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFont font = fontOf(L::heading);
    p.setFont(font);
    p.setPen(qt(view_->stripPalette().secondaryLabel));
    // The heading is inset on both sides and elided to fit the space between the insets.
    const double width = QWidget::width() - 2 * L::headingInsetH;
    p.drawText(QRectF(L::headingInsetH, 0, width, QtFonts::lineHeight(L::heading)),
               Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font).elidedText(menu_, Qt::ElideRight, width));
}

// ---- Scroll bar --------------------------------------------------------------------------------

CheatSheetScrollBar::CheatSheetScrollBar(CheatSheetView* view)
    : QScrollBar(Qt::Vertical), view_(view) {
    // The bar paints only its thumb, so it is marked non-opaque and whatever lies under it shows
    // around the thumb.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    view_->track(this);
}

QSize CheatSheetScrollBar::sizeHint() const {
    // The width comes from the layout; the height stays as the base class computes it.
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
    // The thumb is centred across the bar, trimmed 2 pixels at each end and clamped at zero
    // height. A radius of half its width rounds it into a pill, and it darkens from 0.35 to 0.55
    // opacity while being dragged.
    const double inset = (width() - L::scrollThumbWidth) / 2;
    const QRectF thumb(inset, slider.top() + 2, L::scrollThumbWidth,
                       std::max(0.0, slider.height() - 4));
    QPainterPath shape;
    shape.addRoundedRect(thumb, L::scrollThumbWidth / 2, L::scrollThumbWidth / 2);
    p.fillPath(shape, qt(view_->stripPalette().secondaryLabel, isSliderDown() ? 0.55 : 0.35));
}

// ---- List --------------------------------------------------------------------------------------

CheatSheetList::CheatSheetList(CheatSheetView* view)
    : QScrollArea(view), view_(view), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBar(new CheatSheetScrollBar(view_));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A sheet drawn as a picture never scrolls, so the list must show its full content height.
    setVerticalScrollBarPolicy(view_->forPicture() ? Qt::ScrollBarAlwaysOff
                                                   : Qt::ScrollBarAsNeeded);
    // The content widget is sized by reload itself, not by the scroll area.
    setWidgetResizable(false);
    setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    // The list lies on the sheet's surface: neither it nor its rows fill a background.
    viewport()->setAutoFillBackground(false);
    setWidget(content_);
    content_->setAutoFillBackground(false);
    view_->track(viewport());
    view_->track(content_);
}

void CheatSheetList::reload() {
    const auto& columns = view_->state().columns().get();
    // Resetting the counters hands the pooled widgets out again from the start. The loop only
    // records frames in column coordinates; widgets are moved after the final width and left
    // offset are known.
    rowsUsed_ = 0;
    headingsUsed_ = 0;
    struct Placed {
        QWidget* widget;
        QRectF frame;
    };
    std::vector<Placed> placed;
    double tallest = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Column c starts at c column widths, e.g. with 300-pixel columns the third column (c = 2)
        // starts at x = 600.
        const double x = CheatSheetView::columnWidth * static_cast<double>(c);
        double y = 0;
        for (std::size_t s = 0; s < columns[c].size(); ++s) {
            const CheatSheetSection& section = columns[c][s];
            // Sections in a column are separated by sectionSpacing; the first section starts at y
            // = 0.
            if (s > 0) {
                y += L::sectionSpacing;
            }
            // The pool grows only when every pooled heading is already in use. New widgets are
            // children of content_, so they scroll with it.
            if (headingsUsed_ == headings_.size()) {
                headings_.push_back(new CheatSheetHeading(view_, content_));
            }
            CheatSheetHeading* heading = headings_[headingsUsed_++];
            heading->setMenu(section.menu);
            placed.push_back(
                {heading, QRectF(x, y, CheatSheetView::columnWidth, CheatSheetHeading::height())});
            y += CheatSheetHeading::height();
            for (const auto& entry : section.entries) {
                // Every row, including the first one after a heading, is preceded by stackSpacing.
                // For example, a 20-pixel heading, 4-pixel spacing and 32-pixel rows put the rows
                // at y = 24 and y = 60.
                y += L::stackSpacing;
                if (rowsUsed_ == rows_.size()) {
                    rows_.push_back(new CheatSheetRow(view_, content_));
                }
                CheatSheetRow* row = rows_[rowsUsed_++];
                const double h = CheatSheetRow::heightFor(entry);
                placed.push_back({row, QRectF(x, y, CheatSheetView::columnWidth, h)});
                // setEntry refreshes with the row's old size, which is why every used row is
                // refreshed again after placement.
                row->setEntry(entry);
                y += h;
            }
        }
        tallest = std::max(tallest, y);
    }
    // The tallest column plus listInset above and below; with no columns the height is zero.
    contentHeight_ = columns.empty() ? 0 : tallest + 2 * L::listInset;

    // The columns sit in the middle of the sheet's width (one column leaves room beside it).
    const double sheet = CheatSheetView::width(columns.size());
    const bool scrolls = !view_->forPicture() && contentHeight_ > CheatSheetView::maxListHeight;
    // When the list scrolls, the content narrows by the scroll bar's width so that no column sits
    // under the bar.
    const double width = sheet - (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
    const double used = CheatSheetView::columnWidth * static_cast<double>(columns.size());
    // Any width the columns leave over is split evenly on both sides, but never below listInset.
    // For example, one 300-pixel column on a 700-pixel sheet starts at x = 200.
    const double left = std::max(L::listInset, (width - used) / 2);
    // The height is rounded up so a fractional bottom edge is not cut off.
    content_->resize(static_cast<int>(width), static_cast<int>(std::ceil(contentHeight_)));
    for (const Placed& p : placed) {
        // Frames are shifted by the left offset and the top inset. The position and height are
        // rounded, while the width is truncated.
        p.widget->setGeometry(static_cast<int>(std::round(left + p.frame.x())),
                              static_cast<int>(std::round(L::listInset + p.frame.y())),
                              static_cast<int>(p.frame.width()),
                              static_cast<int>(std::round(p.frame.height())));
        p.widget->show();
    }
    // Unused pooled widgets are hidden rather than deleted so the next reload can reuse them.
    for (std::size_t i = rowsUsed_; i < rows_.size(); ++i) {
        rows_[i]->hide();
    }
    for (std::size_t i = headingsUsed_; i < headings_.size(); ++i) {
        headings_[i]->hide();
    }
    // After placement, each row places its buttons for its final width, including rows whose size
    // did not change and so got no resize event.
    for (std::size_t i = 0; i < rowsUsed_; ++i) {
        rows_[i]->refresh();
    }
}

void CheatSheetList::refreshRows() {
    // Only rows handed out by the last reload are refreshed; hidden pooled rows are skipped.
    for (std::size_t i = 0; i < rowsUsed_; ++i) {
        rows_[i]->refresh();
    }
}

void CheatSheetList::scrollToSelection() {
    const auto& selection = view_->state().selection().get();
    // Nothing happens when nothing is selected, or when the selected id is not among the rows in
    // use.
    if (!selection) {
        return;
    }
    if (CheatSheetRow* selected = row(*selection)) {
        // Zero margins align the row exactly with the viewport edge that it crosses.
        ensureWidgetVisible(selected, 0, 0);
    }
}

std::vector<CheatSheetRow*> CheatSheetList::rows() const {
    // Returns a copy of the first rowsUsed_ pointers; the widgets themselves remain children of
    // content_.
    return std::vector<CheatSheetRow*>(rows_.begin(),
                                       rows_.begin() + static_cast<std::ptrdiff_t>(rowsUsed_));
}

CheatSheetRow* CheatSheetList::row(const std::string& id) const {
    // A linear search that returns the first row in use whose id matches, or null.
    for (std::size_t i = 0; i < rowsUsed_; ++i) {
        if (rows_[i]->id() == id) {
            return rows_[i];
        }
    }
    return nullptr;
}

std::vector<CheatSheetHeading*> CheatSheetList::headings() const {
    return std::vector<CheatSheetHeading*>(
        headings_.begin(), headings_.begin() + static_cast<std::ptrdiff_t>(headingsUsed_));
}

// ---- Empty state -------------------------------------------------------------------------------

CheatSheetEmptyState::CheatSheetEmptyState(CheatSheetView* view) : QWidget(view), view_(view) {}

CheatSheetAppName::CheatSheetAppName(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through to the sheet beneath, which paints the name.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QStringList CheatSheetEmptyState::texts() const {
    // The pair of lines is chosen by whether the query is empty.
    if (view_->state().query()->empty()) {
        return {QString::fromUtf8(CheatSheetCopy::noShortcuts),
                QString::fromUtf8(CheatSheetCopy::noShortcutsDetail)};
    }
    return {QString::fromUtf8(CheatSheetCopy::noMatches),
            QString::fromUtf8(CheatSheetCopy::noMatchesDetail)};
}

void CheatSheetEmptyState::refresh() {
    // The title and detail are joined with ". " into one accessible name.
    setAccessibleName(texts().join(QStringLiteral(". ")));
    update();
}

void CheatSheetEmptyState::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    const QStringList lines = texts();
    // texts always returns two lines, so indexes 0 and 1 both exist.
    PanelEmptyState::paint(
        p, QRectF(rect()),
        [](QPainter& painter, const QRectF& box, const QColor& colour) {
            CheatSheetSymbols::paint(painter, "keyboard", box, colour);
        },
        lines[0], lines[1], colors);
}

// ---- Footer ------------------------------------------------------------------------------------

CheatSheetFooter::CheatSheetFooter(CheatSheetView* view) : QWidget(view), view_(view) {}

const std::vector<std::pair<QString, QString>>& CheatSheetFooter::hints() {
    // Built once on first use; the order here is the left-to-right drawing order.
    static const std::vector<std::pair<QString, QString>> list = {
        {KeyNames::label(QStringLiteral("\u21A9")), QStringLiteral("Run")},
        {KeyNames::label(QStringLiteral("\u2325\u21A9")), QStringLiteral("Add to strip")},
        {KeyNames::label(QStringLiteral("\u21E7\u21A9")), QStringLiteral("Pin")},
        {KeyNames::label(QStringLiteral("\u21E5")), QStringLiteral("Filter")},
    };
    return list;
}

std::pair<QString, QString> CheatSheetFooter::closeHint() {
    // Kept apart from the other hints because it is drawn flush against the right edge.
    return {KeyNames::label(QStringLiteral("\u238B")), QStringLiteral("Close")};
}

bool CheatSheetFooter::showsHints() const {
    // While any message is set, it replaces the hints.
    return !view_->state().message().get().has_value();
}

double CheatSheetFooter::textWidth() const {
    // Leaves room for both insets, a symbol column one line height wide and the spacing after it.
    return width() - 2 * L::footerInsetH - QtFonts::lineHeight(L::footer) - L::labelSpacing;
}

QStringList CheatSheetFooter::messageLines() const {
    const auto& message = view_->state().message().get();
    if (!message) {
        return {};
    }
    // The width comes from the column count, not the widget's current size, so sizeHint can wrap
    // the message before the footer is laid out.
    const double sheet = CheatSheetView::width(view_->state().columns()->size());
    const double available =
        sheet - 2 * L::footerInsetH - QtFonts::lineHeight(L::footer) - L::labelSpacing;
    return SuggestionCardText::wrapped(DisplayText::line(KeyNames::text(*message)),
                                       fontOf(L::footer), available, L::messageLines);
}

void CheatSheetFooter::refresh() {
    if (showsHints()) {
        QStringList parts;
        for (const auto& [key, text] : hints()) {
            parts << key + QLatin1Char(' ') + text;
        }
        parts << closeHint().first + QLatin1Char(' ') + closeHint().second;
        setAccessibleName(parts.join(QStringLiteral(", ")));
    } else {
        // This branch runs only when showsHints is false, which means a message is present.
        setAccessibleName(QtText::toQString(KeyNames::text(*view_->state().message().get())));
    }
    update();
}

QSize CheatSheetFooter::sizeHint() const {
    const double line = QtFonts::lineHeight(L::footer);
    const auto lines = std::max<qsizetype>(messageLines().size(), 1);
    // At least one line tall. For example, a 16-pixel line with an 8-pixel inset gives 32 for the
    // hints and 48 for a two-line message.
    const double height = L::footerInsetV * 2 + line * static_cast<double>(lines);
    return QSize(static_cast<int>(CheatSheetView::width(view_->state().columns()->size())),
                 static_cast<int>(std::ceil(height)));
}

void CheatSheetFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    const double line = QtFonts::lineHeight(L::footer);
    if (!showsHints()) {
        const bool error = view_->state().messageIsError().get();
        const QColor ink = qt(error ? colors.warning : colors.secondaryLabel);
        const QStringList lines = messageLines();
        // The message lines are centred as one block. The symbol, at 95% of the line height, is
        // centred on the first line; an error uses the warning colour and a triangle, anything
        // else a checkmark.
        const double top = (height() - line * static_cast<double>(lines.size())) / 2;
        const double symbol = line * 0.95;
        CheatSheetSymbols::paint(p, error ? "exclamationmark.triangle.fill" : "checkmark.circle",
                                 QRectF(L::footerInsetH, top + (line - symbol) / 2, symbol, symbol),
                                 ink);
        p.setFont(fontOf(L::footer));
        p.setPen(ink);
        // The text starts after the symbol column, at the same offset that textWidth assumes.
        const double left = L::footerInsetH + line + L::labelSpacing;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            p.drawText(QRectF(left, top + line * static_cast<double>(i), textWidth(), line),
                       Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        }
        return;
    }
    const QColor ink = qt(colors.secondaryLabel);
    p.setPen(ink);
    const double top = (height() - line) / 2;
    // Draws the key in the hint-key font and then its label in the footer font, each rectangle one
    // pixel wider than measured. It returns the x just past the label, so the caller adds
    // footerSpacing between hints.
    auto drawHint = [&](double x, const std::pair<QString, QString>& hint) {
        const auto& [key, text] = hint;
        p.setFont(fontOf(L::hintKey));
        const double keyWidth = QtFonts::textWidth(key, L::hintKey);
        p.drawText(QRectF(x, top, keyWidth + 1, line), Qt::AlignLeft | Qt::AlignVCenter, key);
        x += keyWidth + L::hintSpacing;
        p.setFont(fontOf(L::footer));
        const double labelWidth = QtFonts::textWidth(text, L::footer);
        p.drawText(QRectF(x, top, labelWidth + 1, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        return x + labelWidth;
    };
    double x = L::footerInsetH;
    for (const auto& hint : hints()) {
        x = drawHint(x, hint) + L::footerSpacing;
    }
    const auto close = closeHint();
    // The close hint's full width is measured first so that it can end exactly at the right inset.
    const double closeWidth = QtFonts::textWidth(close.first, L::hintKey) + L::hintSpacing +
                              QtFonts::textWidth(close.second, L::footer);
    drawHint(width() - L::footerInsetH - closeWidth, close);
}

}  // namespace vz
